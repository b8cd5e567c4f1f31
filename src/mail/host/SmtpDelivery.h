// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Delivery through an SMTP server with libcurl: implicit TLS on port 465, otherwise STARTTLS
// whenever the server offers it; certificates are always checked.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/HostProgress.h"
#include "mail/host/HostOutcome.h"
#include "mail/host/MimeMessage.h"

namespace yosmera {

struct SmtpSettings {
  std::string server;
  long port = 25;
  bool authenticate = false;
  std::string user;
  std::string password;
  std::string caFile;  // certificates to trust instead of the system's; empty: the system's
};

enum class TlsMode {
  Implicit,           // TLS from the first byte (port 465)
  StartTlsIfOffered,  // upgraded when the server offers it
  StartTlsRequired,   // refused unless upgraded: credentials never travel in clear
};

// Credentials travel only encrypted, except to a server on this machine's loopback address.
TlsMode ChooseTlsMode(const SmtpSettings& settings);

// True for "localhost" and the loopback addresses written as numbers.
bool IsLoopbackServer(std::string_view server);

// The URL for the server and port; nothing when the server name could change what the URL means.
std::optional<std::string> SmtpUrl(std::string_view server, long port, TlsMode mode);

// Sends the message (lines ending in CR LF) to the envelope recipients. When the message cannot
// be read to its end, the transfer is given up before its end mark, so the server drops it. The end
// of the data is recorded just before its end mark goes out, the server's reply once it came.
// Until that reply the server has not taken the message: a connection that ends before it, in the
// middle of the data or after it, is reported as not taken.
HostOutcome DeliverBySmtp(const SmtpSettings& settings, const std::string& envelopeFrom,
                          const std::vector<std::string>& recipients, MimeMessageReader& message,
                          const ProgressRecorder& record);

}  // namespace yosmera
