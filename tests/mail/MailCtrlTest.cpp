// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Cp932.h"
#include "mail/MailCtrl.h"
#include "mail/MailScript.h"
#include "support/FakeClock.h"
#include "support/FakeProcessLauncher.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FilePermissions;
using test::ReadFileBytes;
using test::WriteFileBytes;

// Path of the host program that the controller is built with; each start request is expected to
// name it as the program to run.
constexpr const char* kHost = "/opt/yosmera/yosmera-mailscript";

// Each test gets a fresh temporary folder, a fake launcher that records start requests and a fake
// clock set to 09:00:00, with a controller built over all three.
class MailCtrlTest : public ::testing::Test {
 protected:
  test::TempFolder work_;
  test::FakeProcessLauncher launcher_;
  test::FakeClock clock_{2026, 3, 3, 9, 0, 0};
  // Members are initialised in declaration order, so launcher_ and clock_ already exist when the
  // controller receives them here.
  CMailCtrl mail_{launcher_, clock_, kHost};

  void SetUp() override {
    // With this channel id every work file is named $$$_MailCtrl_100a plus an extension, which is
    // the name File() builds.
    mail_.ChannelId = "100a";
    mail_.WorkDir = work_.Path();
    mail_.FromAddress = "taro@example.com";
    mail_.ToAddress = "hanako@example.com";
    mail_.Subject = "件名";
    mail_.Body = "本文";
    // Both flags are set, so the server asks for a login and the password is expected as the
    // host's input.
    mail_.UseSmtpServer = 1;
    mail_.Attestation = 1;
    mail_.SmtpServer = "smtp.example.com";
    mail_.SmtpServerPort = 587;
    mail_.SmtpUser = "taro";
    mail_.SmtpPass = "パスワード";
  }

  // Joins the temporary folder with the channel's work file stem, for example ".log" gives
  // <folder>/$$$_MailCtrl_100a.log.
  std::string File(const char* extension) const { return work_.File(std::string("$$$_MailCtrl_100a") + extension); }
  // A work file as the program wrote it, back in memory form.
  std::string Text(const char* extension) const {
    std::string bytes = ReadFileBytes(File(extension));
    // Drops the CR of each CRLF pair so the file compares equal to builder output, which uses bare
    // LF.
    for (std::size_t at; (at = bytes.find("\r\n")) != std::string::npos;) bytes.erase(at, 1);
    // Bytes that do not decode as code page 932 become a marker string, so the comparison fails
    // and shows why.
    return Cp932ToUtf8(bytes).value_or("<not code page 932>");
  }
  // Starts a batch run and ends it with the given result log (nothing: no log at all).
  int RunToEnd(const std::optional<std::string>& logBytes) {
    // A batch send returns 1 once the host has been started.
    EXPECT_EQ(mail_.Send(SendMode::Batch, 60), 1);
    // The log is written before the host is ended, so the Poll after the end finds it.
    if (logBytes) WriteFileBytes(File(".log"), *logBytes);
    launcher_.End(launcher_.LastStarted(), 0);
    return mail_.Poll();
  }
};

TEST_F(MailCtrlTest, BatchSendWritesOwnerOnlyWorkFilesAndStartsTheHost) {
  // Both passes use the same fixture; the second send reuses the same file names after the first
  // run has ended and been polled.
  for (const int deleteTempFiles : {1, 0}) {
    mail_.DeleteTempFiles = deleteTempFiles;
    EXPECT_EQ(mail_.Send(SendMode::Batch, 60), 1);
    EXPECT_TRUE(mail_.IsBusy());
    EXPECT_EQ(Text(".vbs"), BuildMailScript(mail_));
    // The marker is 14 bytes (CRLF, "sMail.Send", CRLF); its first match at size minus 14 means
    // the send line occurs once, as the last line, with CRLF endings.
    EXPECT_EQ(ReadFileBytes(File(".vbs")).find("\r\nsMail.Send\r\n"), ReadFileBytes(File(".vbs")).size() - 14);
    EXPECT_EQ(Text(".bat"), BuildBatchText(File(".vbs"), work_.Path(), "100a", deleteTempFiles == 1));
    // Mode 0600 gives read and write to the owner only, for the script and the batch file alike.
    EXPECT_EQ(FilePermissions(File(".vbs")), 0600u);
    EXPECT_EQ(FilePermissions(File(".bat")), 0600u);

    const ProcessRequest& started = launcher_.Requests().back();
    EXPECT_EQ(started.program, kHost);
    EXPECT_EQ(started.arguments, std::vector<std::string>{File(".vbs")});
    EXPECT_EQ(started.outputFile, File(".log"));
    // The launcher is asked to remove the script after the host exits only when temporary files
    // are to be deleted.
    EXPECT_EQ(started.removeAfterExit, deleteTempFiles == 1 ? File(".vbs") : "");
    // The SMTP password is given to the host as its input rather than written into a work file.
    EXPECT_EQ(started.input, "パスワード");
    launcher_.End(launcher_.LastStarted(), 0);
    // With exit code 0 and no log, Poll reports 0, which leaves the controller ready for the next
    // pass.
    EXPECT_EQ(mail_.Poll(), 0);
  }
}

TEST_F(MailCtrlTest, HandsThePasswordOverOnlyWhenTheServerAsksForIt) {
  // The password is expected only when a server is used and it asks for a login; these pairs each
  // lack one of the two.
  for (const auto& [useServer, attestation] : {std::pair{1, 0}, std::pair{0, 1}}) {
    mail_.UseSmtpServer = useServer;
    mail_.Attestation = attestation;
    ASSERT_EQ(mail_.Send(SendMode::Batch, 60), 1);
    EXPECT_EQ(launcher_.Requests().back().input, "");
    launcher_.End(launcher_.LastStarted(), 0);
    // Polling after the end returns the controller to idle before the next pass.
    mail_.Poll();
  }
}

TEST_F(MailCtrlTest, SendFailsWhenNothingCanBeWrittenOrStarted) {
  // The work folder does not exist, so no work file can be written and neither mode starts the
  // host.
  mail_.WorkDir = work_.File("missing");
  EXPECT_EQ(mail_.Send(SendMode::Batch, 60), -1);
  EXPECT_EQ(mail_.Send(SendMode::Direct, 0), -1);
  EXPECT_TRUE(launcher_.Requests().empty());

  mail_.WorkDir = work_.Path();
  // When the start itself fails, the send returns -1 and leaves no busy state and no error text
  // behind.
  launcher_.FailNextStart();
  EXPECT_EQ(mail_.Send(SendMode::Batch, 60), -1);
  EXPECT_FALSE(mail_.IsBusy());
  EXPECT_EQ(mail_.Poll(), 0);
  EXPECT_EQ(mail_.ErrorText(), "");
}

TEST_F(MailCtrlTest, DirectSendWaitsAMinuteForTheExitCode) {
  mail_.DeleteTempFiles = 1;
  // The host ends as soon as it starts, and a direct send returns the host's exit code, here 111.
  launcher_.EndAtStartWith(111);
  EXPECT_EQ(mail_.Send(SendMode::Direct, 0), 111);
  launcher_.EndAtStartWith(std::nullopt);
  EXPECT_EQ(mail_.Send(SendMode::Direct, 0), 259);  // still running after the wait

  // Each direct send waits 60000 ms, one minute, for the host.
  EXPECT_EQ(launcher_.WaitTimeouts(), (std::vector<int>{60000, 60000}));
  // Handles count up from 1 per start, so 2 is the second host; both are released, but only the
  // one still running is stopped.
  EXPECT_EQ(launcher_.Stopped(), std::vector<ProcessHandle>{2}) << "only the host that still runs";
  EXPECT_EQ(launcher_.Released(), (std::vector<ProcessHandle>{1, 2}));
  EXPECT_FALSE(mail_.IsBusy());
  const ProcessRequest& started = launcher_.Requests().back();
  // In direct mode the host's output goes to no log file and no batch file is written, though the
  // script is still removed after exit.
  EXPECT_EQ(started.outputFile, "");
  EXPECT_EQ(started.removeAfterExit, File(".vbs"));
  EXPECT_FALSE(std::filesystem::exists(File(".bat")));
}

TEST_F(MailCtrlTest, PollReadsTheFirstLineOfTheResultLog) {
  // At 300 characters, longer than the 255 kept of a failure line.
  const std::string longLine(300, 'e');
  struct Case {
    std::optional<std::string> log;
    int result;
    std::string errorText;
  };
  // No log or an empty log means success; otherwise the first line, with its LF, is converted from
  // code page 932 and kept. A blank first line still counts as failure, later lines are dropped, a
  // last line without a break is taken whole, and a long line is cut to 255 characters.
  const Case cases[] = {
      {std::nullopt, 0, ""},
      {"", 0, ""},
      {"\r\n", -1, "\n"},
      {Utf8ToCp932("SMTPサーバーの応答：535 認証失敗\r\n二行目\r\n"), -1, "SMTPサーバーの応答：535 認証失敗\n"},
      {"no line break", -1, "no line break"},
      {longLine + "\r\n", -1, longLine.substr(0, 255)},
  };
  for (const Case& c : cases) {
    // Removes the previous case's log so that a case without a log finds none.
    std::filesystem::remove(File(".log"));
    EXPECT_EQ(RunToEnd(c.log), c.result) << c.errorText;
    EXPECT_EQ(mail_.ErrorText(), c.errorText);
    EXPECT_FALSE(mail_.IsBusy());
    EXPECT_EQ(mail_.Poll(), 0) << "idle after the result";
  }
  // The next Send clears the text of the last failure.
  RunToEnd("failure\n");
  EXPECT_EQ(mail_.Send(SendMode::Batch, 60), 1);
  EXPECT_EQ(mail_.ErrorText(), "");
}

// Poll reads the log in the folder the send used, even after WorkDir has been changed.
TEST_F(MailCtrlTest, PollReadsTheLogOfTheFolderItWasSentFrom) {
  ASSERT_EQ(mail_.Send(SendMode::Batch, 60), 1);
  WriteFileBytes(File(".log"), "failure\r\n");
  mail_.WorkDir = work_.File("elsewhere");
  // Exit code 1 with a log line gives -1, with that line as the error text.
  launcher_.End(launcher_.LastStarted(), 1);
  EXPECT_EQ(mail_.Poll(), -1);
  EXPECT_EQ(mail_.ErrorText(), "failure\n");
}

TEST_F(MailCtrlTest, PollGivesUpAfterTheTimeOutAcrossMidnight) {
  // 23:59:50 is 23*3600 + 59*60 + 50 = 86390 seconds after midnight, the StartSecond below.
  clock_.Set(2026, 3, 3, 23, 59, 50);
  ASSERT_EQ(mail_.Send(SendMode::Batch, 60), 1);
  EXPECT_EQ(mail_.StartSecond, 86390);
  const ProcessHandle process = launcher_.LastStarted();
  // Elapsed time wraps across midnight: 30 + 86400 - 86390 = 40 seconds, under the 60-second
  // limit.
  clock_.Set(2026, 3, 4, 0, 0, 30);
  EXPECT_EQ(mail_.Poll(), 1);
  clock_.Set(2026, 3, 4, 0, 0, 49);
  EXPECT_EQ(mail_.Poll(), 1);
  EXPECT_TRUE(launcher_.Stopped().empty());
  // At 00:00:50 the elapsed time reaches exactly 60, and Poll returns -2 with no error text.
  clock_.Set(2026, 3, 4, 0, 0, 50);
  EXPECT_EQ(mail_.Poll(), -2);
  EXPECT_EQ(mail_.ErrorText(), "");
  EXPECT_FALSE(mail_.IsBusy());
  // Ended and let go of: the launcher collects it when it has ended.
  EXPECT_EQ(launcher_.Stopped(), std::vector<ProcessHandle>{process});
  EXPECT_EQ(launcher_.Released(), std::vector<ProcessHandle>{process});
  EXPECT_EQ(mail_.Poll(), 0);
}

TEST_F(MailCtrlTest, PollNeverGivesUpWithoutATimeOut) {
  // A time-out of 0 never expires; three days later the host is still waited for.
  ASSERT_EQ(mail_.Send(SendMode::Batch, 0), 1);
  clock_.AdvanceDays(3);
  EXPECT_EQ(mail_.Poll(), 1);
  launcher_.End(launcher_.LastStarted(), 0);
  EXPECT_EQ(mail_.Poll(), 0);
}

// Two live controllers on the same launcher and clock get different ids, each non-empty and at
// most 11 characters long.
TEST(MailCtrlChannel, LiveControllersGetDistinctShortChannelIds) {
  test::FakeProcessLauncher launcher;
  test::FakeClock clock;
  const CMailCtrl first(launcher, clock, kHost);
  const CMailCtrl second(launcher, clock, kHost);
  EXPECT_NE(first.ChannelId, second.ChannelId);
  EXPECT_LE(first.ChannelId.size(), 11u);
  EXPECT_FALSE(first.ChannelId.empty());
}

}  // namespace
}  // namespace yosmera
