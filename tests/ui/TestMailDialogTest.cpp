// SPDX-License-Identifier: GPL-3.0-or-later
// The mail settings dialog's test mail through the real script host to an SMTP server on the
// loopback address, waited for without stopping the event loop.
#include <QDialogButtonBox>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "SettingsDialogHarness.h"
#include "mail/SmtpTestServer.h"
#include "platform/linux/PosixProcessLauncher.h"
#include "settings/PasswordScrambler.h"
#include "views/settings/TestMail.h"

namespace yosmera::test {
namespace {

class TestMailDialogTest : public SettingsDialogHarness {
 protected:
  TestMailDialogTest() {
    mailHost = YOSMERA_MAILSCRIPT;
    mailLauncher = &processes;
    store.WriteText(kMailSection, "Name", "山田");
    store.WriteText(kMailSection, "FromAddress", "me@example.jp");
    store.WriteText(kMailSection, "SmtpServer", "127.0.0.1");
    store.WriteInt(kMailSection, "Attestation", 1);
    store.WriteText(kMailSection, "SmtpUser", "me");
    store.WriteText(kMailSection, "SmtpPass", ScramblePassword("s3cret", kDefaultPasswordKey));
  }

  // How the user stops waiting for the test mail.
  enum class Stop { Never, CancelButton, Escape, CloseBox };

  // Opens the mail settings, types the port and password, clicks the test button and, once the
  // test is done, cancels the dialog. While the script host runs, a timer of the event loop looks
  // at the dialog, and stops the test the way `stop` says.
  void RunTestMail(int port, const std::string& password, Stop stop = Stop::Never) {
    WhenOpen([this, port, password, stop](QDialog& dialog) {
      SetText(dialog, "port", std::to_string(port));
      SetText(dialog, "smtpPass", password);
      QPushButton* test = Child<QPushButton>(dialog, "sendTestMail");
      auto* buttons = dialog.findChild<QDialogButtonBox*>();
      QTimer watch;
      watch.setInterval(0);
      QObject::connect(&watch, &QTimer::timeout, [&] {
        ++ticksWhileSending;
        busyShown = busyShown && !test->isEnabled() && Child<QProgressBar>(dialog, "sending")->isVisible() &&
                    !buttons->button(QDialogButtonBox::Ok)->isEnabled() &&
                    buttons->button(QDialogButtonBox::Cancel)->isEnabled();
        switch (stop) {
          case Stop::Never: break;
          case Stop::CancelButton: buttons->button(QDialogButtonBox::Cancel)->click(); break;
          case Stop::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
          case Stop::CloseBox: dialog.close(); break;
        }
      });
      watch.start();
      test->click();
      watch.stop();
      EXPECT_TRUE(test->isEnabled());
      EXPECT_FALSE(Child<QProgressBar>(dialog, "sending")->isVisible());
      EXPECT_TRUE(dialog.isVisible());  // stopping the test leaves the dialog open
      PressCancel(dialog);
    });
    dialogs.OpenMailSettings(*controller, nullptr);
  }

  // The log lines from the test's start on.
  std::vector<std::string> TestLog() const {
    const std::vector<std::string> lines = Log();
    const auto start = std::find(lines.begin(), lines.end(), "テストメール送信開始");
    return {start, lines.end()};
  }

  TempFolder received;
  PosixProcessLauncher processes;
  int ticksWhileSending = 0;
  bool busyShown = true;
};

TEST_F(TestMailDialogTest, ArrivesAtTheSendersAddressWhileTheProgramKeepsRunning) {
  SmtpTestServer server(received.Path(), {"me", "n3w-pass", "", ""});
  Start();
  const int writes = store.WriteCount();
  RunTestMail(server.Port(), "n3w-pass");

  EXPECT_EQ(server.Received(1, "subject"), "スケジュール通知　テストメール");
  EXPECT_EQ(server.Received(1, "envelope_to"), "me@example.jp\n");
  EXPECT_EQ(server.Received(1, "from_name"), "山田");
  EXPECT_GT(ticksWhileSending, 0);
  EXPECT_TRUE(busyShown);
  EXPECT_EQ(TestLog(), (std::vector<std::string>{"テストメール送信開始", "テストメール送信結果：0x00000000 Success"}));
  EXPECT_EQ(prompter.messages, std::vector<std::string>{kTestMailFinished});
  // Nothing is saved, and no work file is left: the script is deleted and the output read.
  EXPECT_EQ(store.WriteCount(), writes);
  EXPECT_EQ(controller->CurrentSettings().mail.SmtpPass, "s3cret");
  for (const auto& entry : std::filesystem::directory_iterator(work.Path())) {
    EXPECT_EQ(entry.path().filename().string().rfind("$$$_MailCtrl_", 0), std::string::npos) << entry.path();
  }
}

// Each failure ends in a box with the mail program's line (what went wrong, then the library's own
// text) and how to mend it; the log has the exit code and that line.
TEST_F(TestMailDialogTest, AFailureSaysWhyInABoxAndInTheLog) {
  SmtpTestServer server(received.Path(), {"me", "s3cret", "", ""});
  SilentPort closed(SilentPort::Kind::Refusing);
  struct Case {
    int port;
    const char* password;
    const char* result;
    const char* hostLine;
    const char* remedy;
  };
  const Case cases[] = {
      {closed.Port(), "s3cret", "テストメール送信結果：0x0000006f Connection refused",
       "SMTPサーバーに接続を拒否されました：", "サーバー名とポート番号を確認して下さい。"},
      {server.Port(), "wrong", "テストメール送信結果：0x0000000d Permission denied",
       "SMTPサーバーで認証出来ませんでした：535", "アカウント名とパスワードを確認して下さい。"},
  };
  Start();
  for (const Case& c : cases) {
    const std::size_t from = Log().size();
    ticksWhileSending = 0;
    prompter.messages.clear();
    RunTestMail(c.port, c.password);
    const std::vector<std::string> all = Log();
    const std::vector<std::string> lines(all.begin() + static_cast<long>(from), all.end());
    ASSERT_EQ(lines.size(), 3u) << c.result;
    EXPECT_EQ(lines[1], c.result);
    EXPECT_EQ(lines[2].rfind(c.hostLine, 0), 0u) << lines[2];
    EXPECT_GT(ticksWhileSending, 0);
    for (const std::string& line : lines) EXPECT_EQ(line.find(c.password), std::string::npos) << line;
    EXPECT_EQ(prompter.messages, std::vector<std::string>{lines[2] + "\n\n" + c.remedy});
  }
  EXPECT_TRUE(busyShown);
  EXPECT_TRUE(std::filesystem::is_empty(received.Path()));
}

// A server that takes the connection and never answers: the Cancel button, Escape and the close
// box each end the wait and the host, say so, and leave the dialog open for the next try.
TEST_F(TestMailDialogTest, TheWaitForASilentServerCanBeStopped) {
  SilentPort silent(SilentPort::Kind::NeverAnswering);
  Start();
  for (const Stop stop : {Stop::CancelButton, Stop::Escape, Stop::CloseBox}) {
    SCOPED_TRACE(static_cast<int>(stop));
    prompter.messages.clear();
    const std::size_t from = Log().size();
    ticksWhileSending = 0;
    RunTestMail(silent.Port(), "s3cret", stop);
    EXPECT_EQ(ticksWhileSending, 1);  // the first look stopped it
    EXPECT_EQ(prompter.messages, std::vector<std::string>{kTestMailCancelled});
    const std::vector<std::string> all = Log();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(from), all.end()),
              (std::vector<std::string>{"テストメール送信開始", "テストメールの送信を中止しました。"}));
    EXPECT_FALSE(controller->PollTestMail().has_value());  // nothing left under way
  }
  EXPECT_TRUE(busyShown);
}

}  // namespace
}  // namespace yosmera::test
