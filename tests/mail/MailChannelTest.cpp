// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/MailChannel.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "common/Cp932.h"
#include "common/TextFile.h"
#include "mail/MailScript.h"
#include "support/FakeClock.h"
#include "support/FakeProcessLauncher.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FilePermissions;
using test::ReadFileBytes;
using test::WriteFileBytes;

constexpr const char* kHost = "/opt/yosmera/yosmera-mailscript";
constexpr RunId kRun = 0x0123456789abcdefULL;

class MailChannelTest : public ::testing::Test {
 protected:
  MailChannelTest() {
    message_.fromAddress = "taro@example.com";
    message_.to = "hanako@example.com";
    message_.subject = "件名";
    message_.body = "本文";
    message_.server = MailServer{true, "smtp.example.com", 587, true, "taro", "パスワード"};
    work_.path = folder_.Path();
  }

  std::string File(const char* extension) const { return folder_.File(std::string("$$$_MailCtrl_100a") + extension); }
  // A work file as the program wrote it, back in memory form.
  std::string Text(const char* extension) const {
    std::string bytes = ReadFileBytes(File(extension));
    for (std::size_t at; (at = bytes.find("\r\n")) != std::string::npos;) bytes.erase(at, 1);
    return Cp932ToUtf8(bytes).value_or("<not code page 932>");
  }
  MailResult Send(int timeoutSeconds = 60, SendMode mode = SendMode::Batch) {
    return channel_.Send(message_, work_, mode, timeoutSeconds, kRun);
  }
  // Starts a batch run and ends it with the exit code and the result log (nothing: no log at all).
  MailResult RunToEnd(const std::optional<std::string>& logBytes, int exitCode) {
    EXPECT_EQ(Send().outcome, MailOutcome::StillRunning);
    if (logBytes) WriteFileBytes(File(".log"), *logBytes);
    launcher_.End(launcher_.LastStarted(), exitCode);
    return channel_.Poll().value_or(MailResult{});
  }

  test::TempFolder folder_;
  test::FakeProcessLauncher launcher_;
  test::FakeClock clock_{2026, 3, 3, 9, 0, 0};
  MailChannel channel_{launcher_, clock_, kHost, "100a"};
  MailMessage message_;
  MailWorkFolder work_;
};

TEST_F(MailChannelTest, BatchSendWritesOwnerOnlyWorkFilesAndStartsTheHost) {
  for (const bool deleteScript : {true, false}) {
    work_.deleteScript = deleteScript;
    EXPECT_EQ(Send().outcome, MailOutcome::StillRunning);
    EXPECT_TRUE(channel_.IsBusy());
    EXPECT_EQ(Text(".vbs"), BuildMailScript(message_));
    EXPECT_EQ(ReadFileBytes(File(".vbs")).find("\r\nsMail.Send\r\n"), ReadFileBytes(File(".vbs")).size() - 14);
    EXPECT_EQ(Text(".bat"), BuildBatchText(File(".vbs"), folder_.Path(), "100a", deleteScript));
    EXPECT_EQ(FilePermissions(File(".vbs")), 0600u);
    EXPECT_EQ(FilePermissions(File(".bat")), 0600u);

    const ProcessRequest& started = launcher_.Requests().back();
    EXPECT_EQ(started.program, kHost);
    EXPECT_EQ(started.arguments, (std::vector<std::string>{"--progress", "0123456789abcdef", File(".vbs")}));
    EXPECT_EQ(started.outputFile, File(".log"));
    EXPECT_EQ(started.removeAfterExit, deleteScript ? File(".vbs") : "");
    EXPECT_EQ(started.input, "パスワード");
    launcher_.EndAll(0);
    EXPECT_EQ(channel_.Poll()->outcome, MailOutcome::Sent);
  }
}

TEST_F(MailChannelTest, HandsThePasswordOverOnlyWhenTheServerAsksForIt) {
  for (const auto& [useServer, login] : {std::pair{true, false}, std::pair{false, true}}) {
    message_.server.useSmtpServer = useServer;
    message_.server.login = login;
    ASSERT_EQ(Send().outcome, MailOutcome::StillRunning);
    EXPECT_EQ(launcher_.Requests().back().input, "");
    launcher_.EndAll(0);
    channel_.Poll();
  }
}

TEST_F(MailChannelTest, SendFailsWhenNothingCanBeWrittenOrStartedAndSaysWhy) {
  work_.path = folder_.File("missing");
  for (const SendMode mode : {SendMode::Batch, SendMode::Direct}) {
    const MailResult result = Send(60, mode);
    EXPECT_EQ(result.outcome, MailOutcome::CouldNotStart);
    EXPECT_EQ(result.reason, folder_.File("missing/$$$_MailCtrl_100a.vbs") + ": No such file or directory");
  }
  EXPECT_TRUE(launcher_.Requests().empty());

  work_.path = folder_.Path();
  launcher_.FailNextStart();
  const MailResult result = Send();
  EXPECT_EQ(result.outcome, MailOutcome::CouldNotStart);
  EXPECT_EQ(result.reason.rfind(kHost, 0), 0u) << result.reason;
  EXPECT_FALSE(channel_.IsBusy());
  EXPECT_EQ(channel_.Poll(), std::nullopt);
}

TEST_F(MailChannelTest, DirectSendWritesNoBatchFileAndIsPolledLikeAnyOther) {
  work_.deleteScript = true;
  ASSERT_EQ(Send(60, SendMode::Direct).outcome, MailOutcome::StillRunning);
  EXPECT_FALSE(std::filesystem::exists(File(".bat")));
  const ProcessRequest& started = launcher_.Requests().back();
  EXPECT_EQ(started.outputFile, File(".log"));
  EXPECT_EQ(started.removeAfterExit, File(".vbs"));
  launcher_.EndAll(13, "535 refused\r\n");
  const MailResult result = channel_.Poll().value();
  EXPECT_EQ(result.outcome, MailOutcome::Failed);
  EXPECT_EQ(result.reason, "535 refused");
  EXPECT_EQ(result.exitCode, 13);
}

// The host's record tells how far the mail got; its failure line is the reason. A host ended from
// outside is judged by its last step: before the end of the data nothing can have arrived, after
// it the server may have the mail.
TEST_F(MailChannelTest, PollTellsTheEndFromTheHostsRecord) {
  const std::string started = "#started 0123456789abcdef\n";
  const std::string longLine(300, 'e');
  struct Case {
    std::optional<std::string> log;  // in memory form; nothing: no log at all
    int exitCode;
    MailOutcome outcome;
    std::string reason;
  };
  const Case cases[] = {
      {started + "#data-end\n#handed-over 250 OK\n#end 0\n", 0, MailOutcome::Sent, ""},
      // The reason is a log line of its own: without its line break, and never empty.
      {started + "SMTPサーバーの応答：535 認証失敗\n二行目\n#end 13\n", 13, MailOutcome::Failed,
       "SMTPサーバーの応答：535 認証失敗"},
      {started + "\n#end 1\n", 1, MailOutcome::Failed, "メール送信プログラムが異常終了しました。(終了コード 1)"},
      {started + "#end 1\n", 1, MailOutcome::Failed, "メール送信プログラムが異常終了しました。(終了コード 1)"},
      {started + longLine + "\n#end 1\n", 1, MailOutcome::Failed, longLine.substr(0, 255)},
      // The server did not take it: a temporary refusal, a connection ended before its reply.
      {started + "#data-end\n451 later\n#end 11\n", EAGAIN, MailOutcome::NotTaken, "451 later"},
      {started + "#data-end\nclosed\n#end 104\n", ECONNRESET, MailOutcome::NotTaken, "closed"},
      // Ended from outside: before the end of the data, between it and the reply, after the reply.
      {started, 128 + 9, MailOutcome::NotTaken, "メール送信プログラムが送信前に終了しました。(終了コード 137)"},
      {started + "#data-end\n", 128 + 9, MailOutcome::Uncertain,
       "メール送信プログラムがサーバーの応答を待つ間に終了しました。(終了コード 137)"},
      {started + "#data-end\n#handed-over 250 OK\n", 128 + 15, MailOutcome::Sent, ""},
      // The host could not be run, and no host ran at all: nothing can have gone out.
      {"cannot run /opt/yosmera/yosmera-mailscript\n", ENOENT, MailOutcome::NotTaken,
       "cannot run /opt/yosmera/yosmera-mailscript"},
      {std::nullopt, 255, MailOutcome::CouldNotStart, "メール送信プログラムが起動しませんでした。(終了コード 255)"},
      {"#started fedcba9876543210\n#end 0\n", 0, MailOutcome::CouldNotStart,
       "メール送信プログラムが起動しませんでした。(終了コード 0)"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(File(".log"));
    const MailResult result = RunToEnd(c.log ? std::optional(EncodeTextForDisk(*c.log)) : std::nullopt, c.exitCode);
    EXPECT_EQ(result.outcome, c.outcome) << c.log.value_or("no log");
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_FALSE(channel_.IsBusy());
    EXPECT_EQ(channel_.Poll(), std::nullopt) << "idle after the result";
  }
  // A failure line that is no text of the host's.
  const MailResult garbled = RunToEnd(EncodeTextForDisk(started) + "\x81\r\n" + EncodeTextForDisk("#end 1\n"), 1);
  EXPECT_EQ(garbled, (MailResult{MailOutcome::Failed, "メール送信プログラムの出力を読めません。", 1}));
}

// A later run of the program reads the record of a run an earlier one left, without an exit code.
TEST_F(MailChannelTest, AnEndedRunOfAnEarlierProgramIsToldFromItsRecordAlone) {
  const std::string started = "#started 0123456789abcdef\n";
  const auto endedRun = [this](const std::optional<std::string>& log) {
    std::filesystem::remove(File(".log"));
    if (log) WriteFileBytes(File(".log"), EncodeTextForDisk(*log));
    return channel_.EndedRun(folder_.Path(), kRun);
  };
  EXPECT_EQ(endedRun(std::nullopt),
            (MailResult{MailOutcome::CouldNotStart, "メール送信プログラムが起動しませんでした。", {}}));
  EXPECT_EQ(endedRun(started + "#data-end\n#handed-over 250 OK\n#end 0\n").outcome, MailOutcome::Sent);
  EXPECT_EQ(endedRun(started + "#data-end\n451 later\n#end 11\n"),
            (MailResult{MailOutcome::NotTaken, "451 later", {}}));
  EXPECT_EQ(endedRun(started + "#data-end\n"),
            (MailResult{MailOutcome::Uncertain, "メール送信プログラムがサーバーの応答を待つ間に終了しました。", {}}));
  EXPECT_EQ(channel_.ResultLog(folder_.Path()), File(".log"));
}

TEST_F(MailChannelTest, PollReadsTheLogOfTheFolderItWasSentFrom) {
  ASSERT_EQ(Send().outcome, MailOutcome::StillRunning);
  work_.path = folder_.File("elsewhere");
  launcher_.EndAll(1, "failure\r\n");
  const MailResult result = channel_.Poll().value();
  EXPECT_EQ(result.outcome, MailOutcome::Failed);
  EXPECT_EQ(result.reason, "failure");
}

TEST_F(MailChannelTest, PollGivesUpAfterTheTimeOutAcrossMidnight) {
  clock_.Set(2026, 3, 3, 23, 59, 50);
  ASSERT_EQ(Send(60).outcome, MailOutcome::StillRunning);
  const ProcessHandle process = launcher_.LastStarted();
  clock_.Set(2026, 3, 4, 0, 0, 30);
  EXPECT_EQ(channel_.Poll()->outcome, MailOutcome::StillRunning);
  clock_.Set(2026, 3, 4, 0, 0, 49);
  EXPECT_EQ(channel_.Poll()->outcome, MailOutcome::StillRunning);
  EXPECT_TRUE(launcher_.Stopped().empty());
  clock_.Set(2026, 3, 4, 0, 0, 50);
  const MailResult result = channel_.Poll().value();
  EXPECT_EQ(result.outcome, MailOutcome::TimedOut);
  EXPECT_EQ(result.reason, "メール送信プログラムが60秒以内に終わらないため終了させました。");
  EXPECT_FALSE(channel_.IsBusy());
  // Ended and let go of: the launcher collects it when it has ended.
  EXPECT_EQ(launcher_.Stopped(), std::vector<ProcessHandle>{process});
  EXPECT_EQ(launcher_.Released(), std::vector<ProcessHandle>{process});
  EXPECT_EQ(channel_.Poll(), std::nullopt);
}

TEST_F(MailChannelTest, PollNeverGivesUpWithoutATimeOut) {
  ASSERT_EQ(Send(0).outcome, MailOutcome::StillRunning);
  clock_.AdvanceDays(3);
  EXPECT_EQ(channel_.Poll()->outcome, MailOutcome::StillRunning);
  launcher_.EndAll(0);
  EXPECT_EQ(channel_.Poll()->outcome, MailOutcome::Sent);
}

}  // namespace
}  // namespace yosmera
