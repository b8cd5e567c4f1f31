// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "mail/host/SmtpDelivery.h"

namespace yosmera {
namespace {

TEST(ChooseTlsMode, SendsCredentialsInClearOnlyOnTheLoopback) {
  struct Case {
    const char* server;
    long port;
    bool authenticate;
    TlsMode mode;
  };
  const Case cases[] = {
      {"smtp.example.com", 465, true, TlsMode::Implicit},
      {"smtp.example.com", 465, false, TlsMode::Implicit},
      {"smtp.example.com", 587, true, TlsMode::StartTlsRequired},
      {"smtp.example.com", 25, false, TlsMode::StartTlsIfOffered},
      {"127.0.0.1", 2525, true, TlsMode::StartTlsIfOffered},
      {"localhost", 25, true, TlsMode::StartTlsIfOffered},
      {"192.168.1.10", 25, true, TlsMode::StartTlsRequired},
  };
  for (const Case& c : cases) {
    SmtpSettings settings;
    settings.server = c.server;
    settings.port = c.port;
    settings.authenticate = c.authenticate;
    EXPECT_EQ(ChooseTlsMode(settings), c.mode) << c.server << ":" << c.port;
  }
}

TEST(IsLoopbackServer, KnowsLocalhostAndTheLoopbackNumbers) {
  for (const char* server : {"localhost", "127.0.0.1", "127.1.2.3", "::1", "[::1]"}) {
    EXPECT_TRUE(IsLoopbackServer(server)) << server;
  }
  for (const char* server : {"", "localhost.example.com", "128.0.0.1", "10.0.0.1", "::2", "mail"}) {
    EXPECT_FALSE(IsLoopbackServer(server)) << server;
  }
}

// Implicit TLS gives the smtps scheme and the other modes give smtp. An IPv6 address is put in
// brackets. Names containing "/", "@", ":", spaces or CR LF, as well as an empty name, are
// refused, and so are ports 0 and 65536.
TEST(SmtpUrl, BuildsTheUrlOrRefusesNamesThatChangeIt) {
  EXPECT_EQ(SmtpUrl("smtp.example.com", 587, TlsMode::StartTlsRequired), "smtp://smtp.example.com:587");
  EXPECT_EQ(SmtpUrl("smtp.example.com", 465, TlsMode::Implicit), "smtps://smtp.example.com:465");
  EXPECT_EQ(SmtpUrl("::1", 25, TlsMode::StartTlsIfOffered), "smtp://[::1]:25");
  for (const char* server : {"", "evil.com/x", "user@host", "host:25", "a b", "host\r\n"}) {
    EXPECT_FALSE(SmtpUrl(server, 25, TlsMode::StartTlsIfOffered)) << server;
  }
  EXPECT_FALSE(SmtpUrl("smtp.example.com", 0, TlsMode::StartTlsIfOffered));
  EXPECT_FALSE(SmtpUrl("smtp.example.com", 65536, TlsMode::StartTlsIfOffered));
}

}  // namespace
}  // namespace yosmera
