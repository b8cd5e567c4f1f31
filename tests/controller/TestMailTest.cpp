// SPDX-License-Identifier: GPL-3.0-or-later
// The mail settings dialog's test mail as the controller sends it: to the sender, with the values
// the dialog hands over, logged with the host's exit code and its own line.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Cp932.h"
#include "common/TextFile.h"
#include "controller/ControllerHarness.h"
#include "views/settings/TestMail.h"

namespace yosmera::test {
namespace {

class TestMailTest : public ControllerHarness {
 protected:
  TestMailTest() {
    store.WriteInt(kBaseSection, "TempFileDelete", 0);
    Start();
    form.name = "山田";
    form.fromAddress = "yamada@example.jp";
    form.useSmtpServer = true;
    form.smtpServer = "smtp.example.jp";
    form.port = "587 (submission)";
    form.attestation = true;
    form.smtpUser = "yamada";
    form.smtpPass = "pa\"ss";
  }

  // Starts the test mail with the form as it stands and the saved signature, as the dialog does.
  bool StartTest() {
    MailSettings saved = state->settings.mail;
    saved.Signature = "保存済みの署名";
    from = Log().size();
    return controller->StartTestMail(TestMailSettings(form, saved));
  }
  // Ends the host with `exitCode`, its output `output`, and polls the test's end.
  MailResult EndWith(int exitCode, const std::string& output = "") {
    launcher.EndAll(exitCode, output);
    return controller->PollTestMail().value_or(MailResult{});
  }

  MailSettingsForm form;
  std::size_t from = 0;
};

TEST_F(TestMailTest, GoesToTheSenderWithTheFormAsItStandsAndTheSavedSignature) {
  ASSERT_TRUE(StartTest());
  EXPECT_EQ(controller->PollTestMail()->outcome, MailOutcome::StillRunning);
  ASSERT_EQ(MailCount(), 1u);
  const ProcessRequest& request = launcher.Requests()[0];
  const std::string script = Script(0);
  EXPECT_EQ(request.input, "pa\"ss");  // on standard input, never in the script
  EXPECT_EQ(script.find("pa\"\"ss"), std::string::npos);
  EXPECT_EQ(ScriptField(script, "From"), "山田<yamada@example.jp>");
  EXPECT_EQ(ScriptField(script, "To"), "yamada@example.jp");
  EXPECT_EQ(script.find("sMail.Cc"), std::string::npos);
  EXPECT_EQ(script.find("sMail.Bcc"), std::string::npos);
  EXPECT_EQ(ScriptField(script, "Subject"), "スケジュール通知　テストメール");
  EXPECT_NE(script.find("保存済みの署名"), std::string::npos);
  EXPECT_NE(script.find("smtpserverport\") = 587\r\n"), std::string::npos);
  EXPECT_NE(script.find("\"smtp.example.jp\""), std::string::npos);

  EXPECT_EQ(EndWith(0).outcome, MailOutcome::Sent);
  // The script stays, as the saved settings ask; the captured output does not.
  EXPECT_EQ(request.removeAfterExit, "");
  EXPECT_FALSE(std::filesystem::exists(request.outputFile));
  EXPECT_EQ(std::filesystem::path(request.outputFile).parent_path(), work.Path());
  EXPECT_EQ(LogSince(from),
            (std::vector<std::string>{"テストメール送信開始", "テストメール送信結果：0x00000000 Success"}));
  EXPECT_EQ(controller->PollTestMail(), std::nullopt);
}

TEST_F(TestMailTest, FailureIsLoggedWithTheHostsOwnLine) {
  ASSERT_TRUE(StartTest());
  const MailResult result =
      EndWith(13, EncodeTextForDisk("SMTP サーバーが認証を拒否しました：535 Authentication failed\n"));
  EXPECT_EQ(result.outcome, MailOutcome::Failed);
  const std::vector<std::string> lines = LogSince(from);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"テストメール送信開始", "テストメール送信結果：0x0000000d Permission denied",
                                      "SMTP サーバーが認証を拒否しました：535 Authentication failed"}));
  for (const std::string& line : lines) EXPECT_EQ(line.find("pa\"ss"), std::string::npos);
}

TEST_F(TestMailTest, AHostStillRunningAfterAMinuteIsEndedAndLogged) {
  ASSERT_TRUE(StartTest());
  clock.AdvanceSeconds(59);
  EXPECT_EQ(controller->PollTestMail()->outcome, MailOutcome::StillRunning);
  clock.AdvanceSeconds(1);
  EXPECT_EQ(controller->PollTestMail()->outcome, MailOutcome::TimedOut);
  EXPECT_EQ(launcher.Stopped().size(), 1u);  // a host that outlasts the wait is ended
  EXPECT_EQ(Log().back(), "テストメール送信結果：60秒以内に終わりませんでした");
}

TEST_F(TestMailTest, WorkFilesThatCannotBeMadeAreNamed) {
  state->settings.base.TempDir = work.File("missing");
  EXPECT_FALSE(StartTest());
  EXPECT_EQ(MailCount(), 0u);
  EXPECT_EQ(Log().back(), "作業用のデータが作成出来ません。" + work.File("missing"));

  state->settings.base.TempDir = work.Path();
  launcher.FailNextStart();
  EXPECT_FALSE(StartTest());
  EXPECT_EQ(Log().back(), "作業用のデータが作成出来ません。" + work.Path());
  EXPECT_EQ(controller->PollTestMail(), std::nullopt);
}

}  // namespace
}  // namespace yosmera::test
