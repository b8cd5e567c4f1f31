// SPDX-License-Identifier: GPL-3.0-or-later
// Reminders through the real script host to an SMTP server on the loopback address.
#include <gtest/gtest.h>

#include <filesystem>

#include "controller/ControllerHarness.h"
#include "mail/SmtpTestServer.h"
#include "mail/WaitingLauncher.h"

namespace yosmera::test {
namespace {

class ReminderDeliveryTest : public ControllerHarness {
 protected:
  ReminderDeliveryTest() {
    mailLauncher = &realLauncher;
    mailHost = YOSMERA_MAILSCRIPT;
  }
  void UseServer(int port) {
    store.WriteInt(kMailSection, "UseSmtpServer", 1);
    store.WriteText(kMailSection, "SmtpServer", "127.0.0.1");
    store.WriteInt(kMailSection, "SmtpServerPort", port);
  }

  WaitingLauncher realLauncher;
  TempFolder received;
};

// The server puts the message off once; the reminder goes out again five minutes later and
// arrives once.
TEST_F(ReminderDeliveryTest, AReminderTheServerPutOffArrivesOnceAfterARetry) {
  SmtpTestServer::Options options;
  options.deferredMessages = 1;
  const SmtpTestServer server(received.Path(), options);
  UseServer(server.Port());
  clock.Set(2026, 12, 14, 10, 0, 0);
  store.WriteText(kScheduleControlSection, "BatchDateTime", "2026/12/14 09:00");
  StartRunning();
  AddAppointment(14, 10, 0, "会議");

  Run(60);
  EXPECT_TRUE(Logged("SMTPサーバーが今はメールを受け付けません：451 4.3.0 Try again later"));
  EXPECT_TRUE(Logged("送信出来なかったため10:05に再送信します 12/14 10:00 会議"));
  EXPECT_FALSE(std::filesystem::exists(received.File("1")));

  Run(2 * 3600);
  EXPECT_TRUE(Logged("再送信(1回目) 12/14 10:00 会議"));
  EXPECT_NE(server.Received(1, "subject").find("会議"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(received.File("2")));
}

}  // namespace
}  // namespace yosmera::test
