// SPDX-License-Identifier: GPL-3.0-or-later
// Mails sent through a mail channel and the real script host to an SMTP server on the loopback address.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "SmtpTestServer.h"
#include "WaitingLauncher.h"
#include "common/Cp932.h"
#include "mail/MailChannel.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FixturePath;
using test::ReadFileBytes;
using test::SilentPort;
using test::SmtpTestServer;
using test::WaitingLauncher;

// The password includes non-ASCII text, so its code page 932 form can also be searched for in the
// work files.
constexpr const char* kPassword = "秘密-pass";

// Each test runs the real host program against a local SMTP test server, with a fake clock and a
// launcher that can wait for the host to end.
class MailDelivery : public ::testing::Test {
 protected:
  test::TempFolder work_;
  test::TempFolder received_;
  test::FakeClock clock_{2026, 3, 3, 9, 0, 0};
  WaitingLauncher launcher_;
  // The channel receives launcher_ and clock_, which are declared above it and so are built first.
  MailChannel channel_{launcher_, clock_, YOSMERA_MAILSCRIPT, "100a"};
  MailMessage mail_;
  // Members are initialised in declaration order, so work_ exists before its path is taken here.
  MailWorkFolder workFolder_{work_.Path(), true};

  void SetUp() override {
    mail_.fromName = "山田 太郎";
    mail_.fromAddress = "taro@example.com";
    mail_.to = "hanako@example.com";
    mail_.subject = "【予定】会議のお知らせ「第３回」";
    mail_.body = "一行目の本文\n二行目 \"引用\"";
    mail_.signature = "-- \nスケジュール通知";
    mail_.server.useSmtpServer = true;
    // Every test server in this file listens on the loopback address.
    mail_.server.host = "127.0.0.1";
  }
  // Sets the port and whether to log in; user and password are always filled, so they reach the
  // host only when authenticate is set.
  void UseServer(int port, bool authenticate) {
    mail_.server.port = port;
    mail_.server.login = authenticate;
    mail_.server.user = "taro";
    mail_.server.password = kPassword;
  }
  // Sends the mail and, the launcher waiting for the host's end, polls its result once.
  MailResult SendToEnd(SendMode mode = SendMode::Batch) {
    // The send itself always reports StillRunning; the launcher then waits for the host's end, so
    // a single Poll sees the final result, or a default result if there is none.
    EXPECT_EQ(channel_.Send(mail_, workFolder_, mode, 60, NewRunId()).outcome, MailOutcome::StillRunning);
    return channel_.Poll().value_or(MailResult{});
  }
  std::string WorkFile(const char* extension) const { return work_.File(std::string("$$$_MailCtrl_100a") + extension); }
};

TEST_F(MailDelivery, AJapaneseMailArrivesAsSentThroughStartTlsWithAuthentication) {
  const test::TempFolder keys;
  const test::TestCertificate certificate(keys.Path());
  // Points the certificate file variable at the test certificate so that the host can verify the
  // server's STARTTLS certificate.
  setenv("SSL_CERT_FILE", certificate.certificate.c_str(), 1);
  const SmtpTestServer server(received_.Path(), {"taro", kPassword, certificate.certificate, certificate.key});
  UseServer(server.Port(), true);
  mail_.cc = "jiro@example.com";
  mail_.bcc = "boss@example.com";
  const std::string attachment = FixturePath("mail/議事録 第1回.bin");
  mail_.attachments = {attachment};
  workFolder_.deleteScript = false;

  const MailResult result = SendToEnd();
  EXPECT_EQ(result.outcome, MailOutcome::Sent) << result.reason;
  // Unset right after the send, so later tests do not inherit the test certificate.
  unsetenv("SSL_CERT_FILE");

  EXPECT_EQ(server.Received(1, "subject"), "【予定】会議のお知らせ「第３回」");
  EXPECT_EQ(server.Received(1, "from_name"), "山田 太郎");
  EXPECT_EQ(server.Received(1, "from_address"), "taro@example.com");
  // Each recipient field lists one address per line; the envelope holds To, Cc and Bcc, while no
  // Bcc header reaches the server.
  EXPECT_EQ(server.Received(1, "to"), "hanako@example.com\n");
  EXPECT_EQ(server.Received(1, "cc"), "jiro@example.com\n");
  EXPECT_EQ(server.Received(1, "envelope_to"), "hanako@example.com\njiro@example.com\nboss@example.com\n");
  EXPECT_EQ(server.Received(1, "header_names").find("Bcc"), std::string::npos);
  // Body lines arrive joined by CRLF, with the signature after the body on its own line.
  EXPECT_EQ(server.Received(1, "body"), "一行目の本文\r\n二行目 \"引用\"\r\n-- \r\nスケジュール通知");
  EXPECT_EQ(server.Received(1, "attachment0_name"), "議事録 第1回.bin");
  EXPECT_EQ(server.Received(1, "attachment0_data"), ReadFileBytes(attachment));

  // The script stays as asked, and no work file holds the password in any form.
  EXPECT_TRUE(std::filesystem::exists(WorkFile(".vbs")));
  // Scans every file left in the work folder for the password, both in UTF-8 and in code page 932.
  for (const auto& entry : std::filesystem::directory_iterator(work_.Path())) {
    const std::string bytes = ReadFileBytes(entry.path());
    EXPECT_EQ(bytes.find("秘密"), std::string::npos) << entry.path();
    EXPECT_EQ(bytes.find(Utf8ToCp932("秘密")), std::string::npos) << entry.path();
  }
}

// The server accepts only another password, so the login is refused with reply code 535.
TEST_F(MailDelivery, AWrongPasswordFailsWithTheServersReply) {
  const SmtpTestServer server(received_.Path(), {"taro", "another password", "", ""});
  UseServer(server.Port(), true);
  workFolder_.deleteScript = true;

  const MailResult result = SendToEnd();
  EXPECT_EQ(result.outcome, MailOutcome::Failed) << "refused credentials stay refused";
  // rfind with position 0 returns 0 only when the reason starts with this prefix.
  EXPECT_EQ(result.reason.rfind("SMTPサーバーで認証出来ませんでした：535 ", 0), 0u) << result.reason;
  EXPECT_EQ(result.reason.find('\n'), std::string::npos) << "a log line of its own";
  // The script is removed after the run while the batch file stays, and the server stores no
  // message, so no file "1" exists.
  EXPECT_FALSE(std::filesystem::exists(WorkFile(".vbs"))) << "deleted after the run";
  EXPECT_TRUE(std::filesystem::exists(WorkFile(".bat")));
  EXPECT_FALSE(std::filesystem::exists(received_.File("1")));
}

// The server's refusal is the line to show, not its goodbye to the QUIT that follows it.
TEST_F(MailDelivery, ARejectedRecipientFailsWithTheServersReplyToIt) {
  SmtpTestServer::Options options;
  options.rejectedRecipient = "nobody@example.com";
  const SmtpTestServer server(received_.Path(), options);
  // No login is needed; the Cc address is the one the server rejects.
  UseServer(server.Port(), false);
  mail_.cc = "nobody@example.com";

  const MailResult result = SendToEnd();
  EXPECT_EQ(result.outcome, MailOutcome::Failed);
  EXPECT_EQ(result.reason,
            "SMTPサーバーが宛先を受け付けませんでした：550 5.1.1 <nobody@example.com>: Recipient address rejected");
  // A second send in direct mode gives EREMOTEIO as the host's exit code for the same rejection.
  EXPECT_EQ(SendToEnd(SendMode::Direct).exitCode, EREMOTEIO);
  EXPECT_FALSE(std::filesystem::exists(received_.File("1")));
}

TEST_F(MailDelivery, ARefusedConnectionFails) {
  // This port refuses every connection, so no SMTP session ever starts.
  const SilentPort refusing(SilentPort::Kind::Refusing);
  UseServer(refusing.Port(), false);

  const MailResult result = SendToEnd();
  EXPECT_EQ(result.outcome, MailOutcome::NotTaken);
  EXPECT_EQ(result.reason.rfind("SMTPサーバーに接続を拒否されました：", 0), 0u) << result.reason;
  // The prefix is followed by the connection library's own error text.
  EXPECT_NE(result.reason.find("Couldn't connect to server"), std::string::npos) << "the library's text after it";
  EXPECT_EQ(SendToEnd(SendMode::Direct).exitCode, ECONNREFUSED);
}

// A temporary refusal of the message (451 at its end) says the server did not take it; the same
// mail sent again arrives, once.
TEST_F(MailDelivery, AMessageTheServerDeferredArrivesOnceWhenSentAgain) {
  SmtpTestServer::Options options;
  // The server defers the first message only, with 451, and takes the next one.
  options.deferredMessages = 1;
  const SmtpTestServer server(received_.Path(), options);
  UseServer(server.Port(), false);

  const MailResult deferred = SendToEnd();
  EXPECT_EQ(deferred.outcome, MailOutcome::NotTaken);
  EXPECT_EQ(deferred.reason, "SMTPサーバーが今はメールを受け付けません：451 4.3.0 Try again later");
  const MailResult again = SendToEnd();
  EXPECT_EQ(again.outcome, MailOutcome::Sent) << again.reason;
  EXPECT_EQ(server.Received(1, "subject"), "【予定】会議のお知らせ「第３回」");
  // No second stored message exists, so the retry delivered the mail once.
  EXPECT_FALSE(std::filesystem::exists(received_.File("2")));
}

// A server that closes the connection in the middle of the data has not taken the message: sent
// again, it arrives once.
TEST_F(MailDelivery, AMessageCutOffInItsDataIsNotTakenAndArrivesOnceWhenSentAgain) {
  SmtpTestServer::Options options;
  // The server closes the connection during the data of the first message only.
  options.cutMessages = 1;
  const SmtpTestServer server(received_.Path(), options);
  UseServer(server.Port(), false);

  const MailResult cut = SendToEnd();
  EXPECT_EQ(cut.outcome, MailOutcome::NotTaken) << cut.reason;
  // The host exits with ECONNRESET for the cut connection.
  EXPECT_EQ(cut.exitCode, ECONNRESET);
  const MailResult again = SendToEnd();
  EXPECT_EQ(again.outcome, MailOutcome::Sent) << again.reason;
  EXPECT_EQ(server.Received(1, "subject"), "【予定】会議のお知らせ「第３回」");
  EXPECT_FALSE(std::filesystem::exists(received_.File("2")));
}

// The host waits for the server's greeting far longer than the poll does; given up on, it is ended,
// not left to wait, and its script is still removed.
TEST_F(MailDelivery, AServerThatNeverAnswersIsGivenUpAtTheTimeOutAndTheHostEnded) {
  const SilentPort silent(SilentPort::Kind::NeverAnswering);
  UseServer(silent.Port(), false);
  workFolder_.deleteScript = true;
  // The launcher does not wait for the host, so Poll sees it still running until the time-out.
  launcher_.waitForEnd = false;

  ASSERT_EQ(channel_.Send(mail_, workFolder_, SendMode::Batch, 60, NewRunId()).outcome, MailOutcome::StillRunning);
  // After 59 of the 60 seconds the host is still running; one more second reaches the time-out.
  clock_.AdvanceSeconds(59);
  EXPECT_EQ(channel_.Poll()->outcome, MailOutcome::StillRunning);
  clock_.AdvanceSeconds(1);
  EXPECT_EQ(channel_.Poll()->outcome, MailOutcome::TimedOut);
  EXPECT_FALSE(channel_.IsBusy());
  // The host ended with 128 plus SIGTERM, the shell's code for an end by that signal.
  EXPECT_EQ(launcher_.exitAfterStop, 128 + SIGTERM);
  EXPECT_FALSE(std::filesystem::exists(WorkFile(".vbs")));
}

TEST_F(MailDelivery, DirectModeTellsTheHostsExitCode) {
  const SmtpTestServer server(received_.Path(), {});
  UseServer(server.Port(), false);
  workFolder_.deleteScript = true;
  // A direct send reports Sent together with the host's exit code 0.
  const MailResult result = SendToEnd(SendMode::Direct);
  EXPECT_EQ(result.outcome, MailOutcome::Sent);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(server.Received(1, "subject"), "【予定】会議のお知らせ「第３回」");
  EXPECT_FALSE(std::filesystem::exists(WorkFile(".vbs")));
}

}  // namespace
}  // namespace yosmera
