// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace yosmera::test {

// The loopback SMTP server of smtp_test_server.py, running for the life of this object. What it
// accepts lands decoded by the standard mail parser in numbered folders of `receivedFolder`.
class SmtpTestServer {
 public:
  struct Options {
    std::string user;  // with a password: authentication is required
    std::string password;
    std::string certificate;  // with a key: STARTTLS is offered and required
    std::string key;
    std::string rejectedRecipient = {};  // refused with 550 when named in RCPT
    int deferredMessages = 0;            // the first messages are refused at their end with 451
    int cutMessages = 0;                 // the first messages lose the connection in their data
  };

  SmtpTestServer(std::string receivedFolder, const Options& options);
  ~SmtpTestServer();
  SmtpTestServer(const SmtpTestServer&) = delete;
  SmtpTestServer& operator=(const SmtpTestServer&) = delete;

  int Port() const { return port_; }
  // One decoded part of the n-th message ("subject", "body", "envelope_to", ...).
  std::string Received(int message, const std::string& part) const;

 private:
  std::string receivedFolder_;
  int pid_ = -1;
  int input_ = -1;
  int port_ = 0;
};

// A self-signed certificate for 127.0.0.1 and localhost, made with openssl into `folder`.
struct TestCertificate {
  explicit TestCertificate(const std::string& folder);
  std::string certificate;
  std::string key;
};

// A port on the loopback address that refuses connections (bound, not listening) or that accepts
// them and never answers (listening, never accepting), for as long as this object lives.
class SilentPort {
 public:
  enum class Kind { Refusing, NeverAnswering };
  explicit SilentPort(Kind kind);
  ~SilentPort();
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace yosmera::test
