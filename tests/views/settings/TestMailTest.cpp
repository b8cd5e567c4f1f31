// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/settings/TestMail.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/Cp932.h"
#include "common/TextFile.h"
#include "support/ControllerFakes.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FakePrompter;
using test::ReadFileBytes;
using test::ScriptField;
using test::TempFolder;
using test::WriteFileBytes;

// A script host that has ended by the time it is waited for, having written `output`; or one
// that cannot be started.
class HostStandIn final : public ProcessLauncher {
 public:
  // Records each request and reads back the script named by the first argument, CP932 decoded to
  // UTF-8 or empty if it does not decode, before checking startability, so the script is captured
  // even when starting fails. Handle 0 means the host could not start; otherwise the canned output
  // is written to the requested output file before handle 1 is returned.
  ProcessHandle Start(const ProcessRequest& request) override {
    requests.push_back(request);
    script = Cp932ToUtf8(ReadFileBytes(request.arguments.at(0))).value_or("");
    if (!startable) return 0;
    if (!request.outputFile.empty()) WriteFileBytes(request.outputFile, output);
    return 1;
  }
  // Both ExitCode and WaitForExit report the preset code, where an empty optional means the host
  // is still running; WaitForExit also records each timeout it is given.
  std::optional<int> ExitCode(ProcessHandle) override { return exitCode; }
  std::optional<int> WaitForExit(ProcessHandle, int timeoutMs) override {
    waits.push_back(timeoutMs);
    return exitCode;
  }
  // Stop and Release only count their calls, so a test can check that a host outlasting the wait
  // was ended.
  void Stop(ProcessHandle) override { ++stops; }
  void Release(ProcessHandle) override { ++releases; }

  bool startable = true;
  // The default of 0 means the host has already ended with success by the time it is waited for.
  std::optional<int> exitCode = 0;
  std::string output;
  std::vector<ProcessRequest> requests;
  std::string script;  // as text, CR LF line ends
  std::vector<int> waits;
  int stops = 0;
  int releases = 0;
};

class TestMailTest : public ::testing::Test {
 protected:
  // TempFileDelete = 0 is why the script is kept (removeAfterExit stays empty). The form carries
  // no signature, so only the saved one can reach the script.
  TestMailTest() {
    saved.base.TempDir = work.Path();
    saved.base.TempFileDelete = 0;
    saved.mail.Signature = "保存済みの署名";
    form.name = "山田";
    form.fromAddress = "yamada@example.jp";
    form.useSmtpServer = true;
    form.smtpServer = "smtp.example.jp";
    form.port = "587 (submission)";
    form.attestation = true;
    form.smtpUser = "yamada";
    form.smtpPass = "pa\"ss";
  }

  // The callbacks record every log line and every change of the sending indicator, which the tests
  // compare in order.
  std::optional<int> Send() {
    return SendTestMail(form, saved, {host, clock, "/opt/yosmera/yosmera-mailscript"},
                        {prompter, [this](const std::string& line) { log.push_back(line); },
                         [this](bool sending) { sendingShown.push_back(sending); }});
  }

  TempFolder work;
  test::FakeClock clock{2026, 12, 14, 8, 0, 0};
  Settings saved;
  MailSettingsForm form;
  HostStandIn host;
  FakePrompter prompter;
  std::vector<std::string> log;
  std::vector<bool> sendingShown;
};

// With the one confirmation answered no, nothing is started, logged or shown, and no exit code is
// returned.
TEST_F(TestMailTest, DeclinedSendsNothing) {
  prompter.answers = {false};
  EXPECT_EQ(Send(), std::nullopt);
  EXPECT_EQ(prompter.questions, std::vector<std::string>{"テストを実施しますか？"});
  EXPECT_TRUE(host.requests.empty());
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(sendingShown.empty());
}

TEST_F(TestMailTest, GoesToTheSenderWithTheFormAsItStandsAndTheSavedSignature) {
  EXPECT_EQ(Send(), 0);
  EXPECT_EQ(sendingShown, (std::vector<bool>{true, false}));
  ASSERT_EQ(host.requests.size(), 1u);
  // A single wait of 60000 ms, which matches the 60-second limit in the timeout message.
  EXPECT_EQ(host.waits, std::vector<int>{60000});
  EXPECT_EQ(host.requests[0].input, "pa\"ss");  // on standard input, never in the script
  EXPECT_EQ(host.script.find("pa\"\"ss"), std::string::npos);
  EXPECT_EQ(ScriptField(host.script, "From"), "山田<yamada@example.jp>");
  EXPECT_EQ(ScriptField(host.script, "To"), "yamada@example.jp");
  EXPECT_EQ(host.script.find("sMail.Cc"), std::string::npos);
  EXPECT_EQ(host.script.find("sMail.Bcc"), std::string::npos);
  EXPECT_EQ(ScriptField(host.script, "Subject"), "スケジュール通知　テストメール");
  EXPECT_NE(host.script.find("保存済みの署名"), std::string::npos);
  EXPECT_NE(host.script.find("smtpserverport\") = 587\r\n"), std::string::npos);
  EXPECT_NE(host.script.find("\"smtp.example.jp\""), std::string::npos);
  // The script stays, as the saved settings ask; the captured output does not.
  EXPECT_EQ(host.requests[0].removeAfterExit, "");
  // The output file was made in the saved TempDir and is gone once the send returns.
  EXPECT_FALSE(std::filesystem::exists(host.requests[0].outputFile));
  EXPECT_EQ(std::filesystem::path(host.requests[0].outputFile).parent_path(), work.Path());

  // The result line gives the exit code as eight hex digits and its system error text: 0 becomes
  // 0x00000000 Success.
  EXPECT_EQ(log, (std::vector<std::string>{"テストメール送信開始", "テストメール送信結果：0x00000000 Success"}));
  EXPECT_EQ(prompter.messages, std::vector<std::string>{kTestMailFinished});
}

TEST_F(TestMailTest, FailureIsLoggedWithTheHostsOwnLine) {
  host.exitCode = 13;
  host.output = EncodeTextForDisk("SMTP サーバーが認証を拒否しました：535 Authentication failed\n");
  EXPECT_EQ(Send(), 13);
  // Exit code 13 becomes 0x0000000d with its error text, followed by the host's own output line
  // without its trailing newline.
  EXPECT_EQ(log, (std::vector<std::string>{"テストメール送信開始", "テストメール送信結果：0x0000000d Permission denied",
                                           "SMTP サーバーが認証を拒否しました：535 Authentication failed"}));
  EXPECT_TRUE(prompter.messages.empty());
  for (const std::string& line : log) EXPECT_EQ(line.find("pa\"ss"), std::string::npos);
}

TEST_F(TestMailTest, HostStillRunningAfterTheWaitIsEndedAndLogged) {
  host.exitCode.reset();
  // A host still running after the wait is stopped and reported as 259, which is logged as
  // 0x00000103.
  EXPECT_EQ(Send(), 259);
  EXPECT_EQ(host.stops, 1);  // a host that outlasts the wait is ended
  EXPECT_EQ(log.back(), "テストメール送信結果：0x00000103 Unknown error 259");
  EXPECT_TRUE(prompter.messages.empty());
}

// A TempDir that does not exist fails before any start, returning -1 and naming the folder. A host
// that cannot start also returns -1, and its message names the working folder.
TEST_F(TestMailTest, WorkFilesThatCannotBeMadeAreNamed) {
  saved.base.TempDir = work.File("missing");
  EXPECT_EQ(Send(), -1);
  EXPECT_TRUE(host.requests.empty());
  EXPECT_EQ(log.back(), "作業用のデータが作成出来ません。" + work.File("missing"));

  saved.base.TempDir = work.Path();
  host.startable = false;
  EXPECT_EQ(Send(), -1);
  EXPECT_EQ(log.back(), "作業用のデータが作成出来ません。" + work.Path());
  EXPECT_TRUE(prompter.messages.empty());
}

}  // namespace
}  // namespace yosmera
