/*
 * Exercises the command-line simulator end to end: each test builds arguments, runs
 * RunSimulateCommand against an in-memory settings store, a temporary work folder and a fixed
 * clock, and compares what it wrote to the two captured streams. Bad arguments must print only the
 * usage, bad dates or schedule files only their one error line, and good runs only the expected
 * log. A run either reads a schedule file given with --schedule or, without one, the send-state
 * copy saved in the folder named by the TempDir setting.
 */
#include "simulator/tool/SimulateCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "schedule/ScheduleCsvTestSupport.h"
#include "schedule/ScheduleCsvReader.h"
#include "schedule/SendState.h"
#include "settings/Settings.h"
#include "simulator/SimulatorTestSupport.h"
#include "simulator/tool/SimulateArguments.h"
#include "support/FakeClock.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::DataLine;
using test::kHeader;
using test::Log;

class SimulateCommandTest : public ::testing::Test {
 protected:
  SimulateCommandTest() {
    store_.WriteText(kBaseSection, "TempDir", folder_.Path());
    // 480 minutes after midnight is 08:00, which is why every expected log shows the daily run at
    // 08:00.
    store_.WriteInt(kNoticeSection, "DayScheduleTime", 480);
  }

  int Run(const std::vector<std::string>& args) {
    // Both streams are emptied first because the tests call Run several times and check each
    // call's output on its own.
    out_.str("");
    err_.str("");
    return RunSimulateCommand(args, store_, folder_.Path(), clock_, out_, err_);
  }

  std::vector<std::string> OneDay(const std::string& schedule) {
    return {"--from", "2024/05/14", "--to", "2024/05/14", "--schedule", schedule};
  }

  test::TempFolder folder_;
  test::MemorySettingsStore store_;
  // The clock stands at 1 June 2024 12:00, after the 14 May days that are simulated, so every
  // appointment in the schedule files is already in the past.
  test::FakeClock clock_{2024, 6, 1, 12, 0};
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(SimulateCommandTest, MalformedArgumentsPrintTheUsage) {
  const std::vector<std::string> day{"--from", "2024/05/14", "--to", "2024/05/14"};
  // Appends extra arguments to an otherwise valid one-day range, so those cases fail only because
  // of what was added.
  const auto with = [&day](std::vector<std::string> more) {
    std::vector<std::string> args = day;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // The cases cover: no arguments, a missing --to or --from, a --to with no value, an unpadded
  // month, 29 February in a common year, month 13, a date before 1900, a date in 2100, a repeated
  // --from or --schedule, a power-off without a range, a range that ends before it starts, hour
  // 24, minute 60, and an unknown option.
  const std::vector<std::vector<std::string>> cases{
      {},
      {"--from", "2024/05/14"},
      {"--to", "2024/05/14"},
      {"--from", "2024/05/14", "--to"},
      {"--from", "2024/5/14", "--to", "2024/05/14"},
      {"--from", "2023/02/29", "--to", "2023/03/01"},
      {"--from", "2024/13/01", "--to", "2024/13/01"},
      {"--from", "1899/12/31", "--to", "1900/01/01"},
      {"--from", "2024/05/14", "--to", "2100/01/01"},
      with({"--from", "2024/05/13"}),
      with({"--schedule", "a.csv", "--schedule", "b.csv"}),
      with({"--power-off", "2024/05/14 10:00"}),
      with({"--power-off", "2024/05/14 10:00-2024/05/14 09:59"}),
      with({"--power-off", "2024/05/14 24:00-2024/05/14 24:30"}),
      with({"--power-off", "2024/05/14 10:00-2024/05/14 10:60"}),
      with({"--verbose", "1"}),
  };
  for (const std::vector<std::string>& args : cases) {
    std::string shown;
    // Joins the arguments in brackets so a failing expectation names its case.
    for (const std::string& arg : args) shown += "[" + arg + "]";
    EXPECT_EQ(Run(args), kSimulateFailed) << shown;
    EXPECT_EQ(err_.str(), std::string(kSimulateUsage) + "\n") << shown;
    EXPECT_EQ(out_.str(), "") << shown;
  }
}

TEST_F(SimulateCommandTest, EndBeforeStartIsRefused) {
  // The file itself is valid, so the only fault left is the order of the two dates.
  const std::string path = test::WriteCp932File(folder_, "s.csv", kHeader + DataLine("2024/05/14", "10:00", "A"));
  EXPECT_EQ(Run({"--from", "2024/05/14", "--to", "2024/05/13", "--schedule", path}), kSimulateFailed);
  EXPECT_EQ(err_.str(), "終了日付が開始日付より前の日になっています。\n");
  EXPECT_EQ(out_.str(), "");
}

TEST_F(SimulateCommandTest, UnreadableScheduleFilesReportTheirLine) {
  std::string tooMany = kHeader;
  for (int i = 0; i < 1001; ++i) tooMany += DataLine("2024/05/14", "10:00", "予定" + std::to_string(i));
  struct Case {
    std::string content;  // empty: no file at all
    std::string err;
  };
  const Case cases[] = {
      {"", "スケジュールデータエラー　行番号=1\n"},
      {kHeader + DataLine("2024/05/14", "10:00", "A") + DataLine("2024/05/14", "25:00", "B"),
       "スケジュールデータエラー　行番号=3\n"},
      {tooMany, "スケジュール数が多すぎます　行番号=1002\n"},
  };
  for (const Case& c : cases) {
    // An empty content means the path names a file that is never written.
    const std::string path =
        c.content.empty() ? folder_.File("missing.csv") : test::WriteCp932File(folder_, "s.csv", c.content);
    EXPECT_EQ(Run(OneDay(path)), kSimulateFailed) << c.err;
    EXPECT_EQ(err_.str(), c.err);
    EXPECT_EQ(out_.str(), "");
  }
}

// The file is read as a new file with its past appointments kept, whatever PastDataCancel says.
// The power is off from the first minute of each range up to its last, which is on again.
TEST_F(SimulateCommandTest, ReadsTheFileWithPastAppointmentsAndSwitchesPowerToTheMinute) {
  // A value of 1 would drop past appointments, but the expected log still lists A and B.
  store_.WriteInt(kBaseSection, "PastDataCancel", 1);
  const std::string path = test::WriteCp932File(
      folder_, "s.csv",
      kHeader + DataLine("2024/05/14", "09:00", "A") + DataLine("2024/05/14", "09:01", "B") +
          DataLine("2024/05/14", "23:00", "C"));

  std::vector<std::string> args = OneDay(path);
  // A at 09:00 and B at 09:01 fall inside the first range and come out at 09:02 and 09:03, one
  // minute apart, once the power is on. C at 23:00 falls inside the second range, which runs past
  // the end day, so C is never listed.
  args.insert(args.end(), {"--power-off", "2024/05/14 09:00-2024/05/14 09:02", "--power-off",
                           "2024/05/14 22:00-2024/05/15 01:00"});
  EXPECT_EQ(Run(args), 0);
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(out_.str(), Log({" <<< 2024年05月14日に通知する予定を検索します。>>>",
                             "0000 2024/05/14 08:00 日次処理の実行",
                             " <<< PC 電源OFF状態をテストします。>>>",
                             " <<< PC 電源ON状態をテストします。>>>",
                             "0001 2024/05/14 09:02 [予定日時＿] 2024/05/14 09:00-11:00 A",
                             "0002 2024/05/14 09:03 [予定日時＿] 2024/05/14 09:01-11:00 B",
                             " <<< PC 電源OFF状態をテストします。>>>",
                             " <<< 予定通知テストを終了します。>>>"}));
}

// Without a schedule file the saved send-state copy of the work folder is simulated, its live
// marks left aside and both files left as they were.
TEST_F(SimulateCommandTest, WithoutAFileTheSavedSendStateIsSimulated) {
  const std::string source =
      test::WriteCp932File(folder_, "s.csv", kHeader + DataLine("2024/05/14", "10:00", "保存済み"));
  // Builds a saved send state: the file is loaded into a table, record 0 is marked as sent at its
  // time, and the table is saved into the work folder.
  ScheduleTable saved(clock_);
  ASSERT_EQ(LoadScheduleFile(source, saved, LoadMode::Replace, 0, clock_), 0);
  saved.Record(0).SentKinds = JustTime;
  ASSERT_EQ(SendStateFiles(folder_.Path()).SaveSendState(saved, store_), 0);
  const std::string copy = folder_.File(kSendStateFileName);
  const std::string flags = copy + "." + kSendStateFlagSuffix;
  // The bytes of both saved files are kept so the test can show that the run left them unchanged.
  const std::string copyBytes = test::ReadFileBytes(copy);
  const std::string flagBytes = test::ReadFileBytes(flags);

  EXPECT_EQ(Run({"--from", "2024/05/14", "--to", "2024/05/14"}), 0);
  // The appointment is still listed at 10:00 although its saved mark says it was already sent.
  EXPECT_EQ(out_.str(), Log({" <<< 2024年05月14日に通知する予定を検索します。>>>",
                             "0000 2024/05/14 08:00 日次処理の実行",
                             "0001 2024/05/14 10:00 [予定日時＿] 2024/05/14 10:00-11:00 保存済み",
                             " <<< 予定通知テストを終了します。>>>"}));
  EXPECT_EQ(test::ReadFileBytes(copy), copyBytes);
  EXPECT_EQ(test::ReadFileBytes(flags), flagBytes);

  // The new folder holds no saved copy, so pointing TempDir at it makes the run fail with the
  // backup read error.
  const test::TempFolder empty;
  store_.WriteText(kBaseSection, "TempDir", empty.Path());
  EXPECT_EQ(Run({"--from", "2024/05/14", "--to", "2024/05/14"}), kSimulateFailed);
  EXPECT_EQ(err_.str(), "バックアップ　スケジュールの読み込みに失敗しました。\n");
  EXPECT_EQ(out_.str(), "");
}

}  // namespace
}  // namespace yosmera
