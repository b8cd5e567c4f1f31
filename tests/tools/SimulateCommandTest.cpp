// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/SimulateCommand.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "schedule/ScheduleCsvReader.h"
#include "schedule/ScheduleCsvTestSupport.h"
#include "schedule/SendState.h"
#include "settings/Settings.h"
#include "simulator/SimulatorTestSupport.h"
#include "support/FakeClock.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"
#include "tools/SimulateArguments.h"

namespace yosmera {
namespace {

using test::DataLine;
using test::kHeader;
using test::Log;

// Each test gets its own temporary folder as TempDir, an in-memory settings store, a fake clock
// and the output of its latest Run.
class SimulateCommandTest : public ::testing::Test {
 protected:
  SimulateCommandTest() {
    // With no --schedule, the saved send-state copy is looked for in this folder, as the last test
    // shows.
    store_.WriteText(kBaseSection, "TempDir", folder_.Path());
    // 480 minutes is 8 hours, which is why each expected log opens with the daily run at 08:00.
    store_.WriteInt(kNoticeSection, "DayScheduleTime", 480);
  }

  // Parses the arguments, which must be good ones, and runs the command.
  int Run(const std::vector<std::string>& args) {
    // Reset so each Run is checked only against its own error text and log.
    output_ = {};
    const ParsedArguments<SimulateArguments> parsed = ParseSimulateArguments(args);
    const auto* arguments = std::get_if<SimulateArguments>(&parsed);
    // A refused argument list and a --help or --version request both end up here. The test is
    // marked failed and the command is not run.
    if (!arguments) {
      ADD_FAILURE() << "arguments refused";
      return -1;
    }
    // The command writes its error text and log into output_, which the tests compare after each
    // run.
    return RunSimulateCommand(*arguments, store_, folder_.Path(), clock_, output_, {YOSMERA_CALENDAR_MODULE, ""});
  }

  // A single-day range, 2024/05/14 to 2024/05/14, read from the given file.
  std::vector<std::string> OneDay(const std::string& schedule) {
    return {"--from", "2024/05/14", "--to", "2024/05/14", "--schedule", schedule};
  }

  test::TempFolder folder_;
  test::MemorySettingsStore store_;
  // The clock stands after 2024/05/14, so the appointments these tests read are past ones when the
  // command loads them.
  test::FakeClock clock_{2024, 6, 1, 12, 0};
  SimulateOutput output_;
};

TEST(SimulateArguments, EachBadArgumentIsNamedWithItsReason) {
  const std::vector<std::string> day{"--from", "2024/05/14", "--to", "2024/05/14"};
  // Appends more options after the good --from/--to pair, so each with() case fails only because
  // of what it adds.
  const auto with = [&day](std::vector<std::string> more) {
    std::vector<std::string> args = day;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  const std::string form = "日付は YYYY/MM/DD の形で書きます";
  const std::string rangeForm = "範囲は \"YYYY/MM/DD HH:MM-YYYY/MM/DD HH:MM\" の形で書きます";
  const std::string noSuchDay = "存在しない日付です";
  const std::string years = "1900 年から 2099 年までの日付にしてください";
  struct Case {
    std::vector<std::string> args;
    BadArgument refused;
  };
  // A missing option is named by itself, while a bad value is named as option plus value, quoted
  // when the value holds a space. A repeat is reported at its second occurrence, such as
  // --schedule b.csv. --from is still reported missing when only --to is given.
  const Case cases[] = {
      {{}, {"--from", kRequiredOption}},
      {{"--from", "2024/05/14"}, {"--to", kRequiredOption}},
      {{"--to", "2024/05/14"}, {"--from", kRequiredOption}},
      {{"--from", "2024/05/14", "--to"}, {"--to", kMissingValue}},
      {{"--from", "2024/5/14", "--to", "2024/05/14"}, {"--from 2024/5/14", form}},
      {{"--from", "2024-05-14", "--to", "2024/05/14"}, {"--from 2024-05-14", form}},
      {{"--from", "2024/05/1x", "--to", "2024/05/14"}, {"--from 2024/05/1x", form}},
      {{"--from", "2023/02/29", "--to", "2023/03/01"}, {"--from 2023/02/29", noSuchDay}},
      {{"--from", "2024/13/01", "--to", "2024/13/01"}, {"--from 2024/13/01", noSuchDay}},
      {{"--from", "2024/04/31", "--to", "2024/05/01"}, {"--from 2024/04/31", noSuchDay}},
      {{"--from", "1899/12/31", "--to", "1900/01/01"}, {"--from 1899/12/31", years}},
      {{"--from", "2024/05/14", "--to", "2100/01/01"}, {"--to 2100/01/01", years}},
      {with({"--from", "2024/05/13"}), {"--from 2024/05/13", kRepeatedOption}},
      {with({"--schedule", "a.csv", "--schedule", "b.csv"}), {"--schedule b.csv", kRepeatedOption}},
      {with({"--power-off", "2024/05/14 10:00"}), {"--power-off \"2024/05/14 10:00\"", rangeForm}},
      {with({"--power-off", "2024/05/14 10:00-2024/05/14 09:59"}),
       {"--power-off \"2024/05/14 10:00-2024/05/14 09:59\"", "範囲の終わりが始まりより前です"}},
      {with({"--power-off", "2024/05/14 24:00-2024/05/14 24:30"}),
       {"--power-off \"2024/05/14 24:00-2024/05/14 24:30\"", "存在しない時刻です"}},
      {with({"--power-off", "2024/05/14 10:00-2024/05/14 10:60"}),
       {"--power-off \"2024/05/14 10:00-2024/05/14 10:60\"", "存在しない時刻です"}},
      {with({"--power-off", "2024/05/14 10:00-2024/02/30 11:00"}),
       {"--power-off \"2024/05/14 10:00-2024/02/30 11:00\"", noSuchDay}},
      {with({"--verbose", "1"}), {"--verbose", kUnknownOption}},
      {with({"week.csv"}), {"week.csv", kUnexpectedArgument}},
  };
  for (const Case& c : cases) {
    std::string shown;
    // Shows a case as its bracketed arguments, e.g. [--from][2024/05/14], so a failing row can be
    // found.
    for (const std::string& arg : c.args) shown += "[" + arg + "]";
    const ParsedArguments<SimulateArguments> parsed = ParseSimulateArguments(c.args);
    const auto* refused = std::get_if<BadArgument>(&parsed);
    // ASSERT stops at the first case that parses, because *refused would otherwise dereference
    // null.
    ASSERT_NE(refused, nullptr) << shown;
    EXPECT_EQ(*refused, c.refused) << shown;
  }
}

TEST(SimulateArguments, TakesEveryOptionInAnyOrder) {
  // Options come in any order, --power-off may repeat and its ranges keep their order, and a file
  // name with a space and non-ASCII text is kept as given.
  const ParsedArguments<SimulateArguments> parsed =
      ParseSimulateArguments({"--power-off", "2024/05/14 09:00-2024/05/14 09:02", "--to", "2024/05/15", "--schedule",
                              "週 1.csv", "--from", "2024/05/14", "--power-off", "2024/05/14 22:00-2024/05/15 01:00"});
  const auto* arguments = std::get_if<SimulateArguments>(&parsed);
  ASSERT_NE(arguments, nullptr);
  EXPECT_EQ(arguments->from.day, 14);
  EXPECT_EQ(arguments->to.day, 15);
  EXPECT_EQ(arguments->scheduleFile, "週 1.csv");
  ASSERT_EQ(arguments->powerOff.size(), 2u);
  // The second range ends 2024/05/15 01:00, so its end has monthDay 15 and hour 1.
  EXPECT_EQ(arguments->powerOff[1].to.monthDay, 15);
  EXPECT_EQ(arguments->powerOff[1].to.hour, 1);
}

// The arguments are read in order: a request for the usage or the version answers everything
// before it, a refused argument everything after it.
TEST(SimulateArguments, HelpAndVersionAreAnsweredWhereTheyStand) {
  // Gives the InfoRequest when parsing produced one, and nothing both for good arguments and for
  // refused ones.
  const auto request = [](const std::vector<std::string>& args) {
    const ParsedArguments<SimulateArguments> parsed = ParseSimulateArguments(args);
    const auto* found = std::get_if<InfoRequest>(&parsed);
    return found ? std::optional<InfoRequest>(*found) : std::nullopt;
  };
  EXPECT_EQ(request({"--help"}), InfoRequest::Help);
  // --version is answered even though --to has not been given yet, because nothing after the
  // request is checked.
  EXPECT_EQ(request({"--from", "2024/05/14", "--version"}), InfoRequest::Version);
  // Here --help is the value that --schedule takes, not a request, so no help is answered.
  EXPECT_EQ(request({"--schedule", "--help", "--from", "2024/05/14", "--to", "2024/05/14"}), std::nullopt);
  // The bad --from date is refused before --help is reached.
  EXPECT_EQ(request({"--from", "2024/13/01", "--help"}), std::nullopt);
}

TEST_F(SimulateCommandTest, EndBeforeStartIsRefused) {
  // The file itself is valid, so the failure below comes only from the dates being in the wrong
  // order.
  const std::string path = test::WriteCp932File(folder_, "s.csv", kHeader + DataLine("2024/05/14", "10:00", "A"));
  EXPECT_EQ(Run({"--from", "2024/05/14", "--to", "2024/05/13", "--schedule", path}), kSimulateFailed);
  EXPECT_EQ(output_.error, "終了日付が開始日付より前の日になっています。\n");
  EXPECT_EQ(output_.log, "");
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
    const std::string path =
        c.content.empty() ? folder_.File("missing.csv") : test::WriteCp932File(folder_, "s.csv", c.content);
    // Streams the expected message so a failing case can be told apart from the others.
    EXPECT_EQ(Run(OneDay(path)), kSimulateFailed) << c.err;
    EXPECT_EQ(output_.error, c.err);
    EXPECT_EQ(output_.log, "");
  }
}

// The file is read as a new file with its past appointments kept, whatever PastDataCancel says.
// The power is off from the first minute of each range up to its last, which is on again.
TEST_F(SimulateCommandTest, ReadsTheFileWithPastAppointmentsAndSwitchesPowerToTheMinute) {
  // Set to show that the command keeps past appointments whatever this setting says.
  store_.WriteInt(kBaseSection, "PastDataCancel", 1);
  const std::string path =
      test::WriteCp932File(folder_, "s.csv",
                           kHeader + DataLine("2024/05/14", "09:00", "A") + DataLine("2024/05/14", "09:01", "B") +
                               DataLine("2024/05/14", "23:00", "C"));

  std::vector<std::string> args = OneDay(path);
  // The first range cuts off 09:00 to 09:02: A at 09:00 and B at 09:01 are reported only after
  // power returns, at 09:02 and 09:03. The second, 22:00 to 01:00 the next day, covers C at 23:00,
  // which never appears, and the day ends with the power still off.
  args.insert(args.end(),
              {"--power-off", "2024/05/14 09:00-2024/05/14 09:02", "--power-off", "2024/05/14 22:00-2024/05/15 01:00"});
  // 0 is the status of a successful run, against kSimulateFailed for the failures above.
  EXPECT_EQ(Run(args), 0);
  EXPECT_EQ(output_.error, "");
  EXPECT_EQ(output_.log,
            Log({" <<< 2024年05月14日に通知する予定を検索します。>>>", "0000 2024/05/14 08:00 日次処理の実行",
                 " <<< PC 電源OFF状態をテストします。>>>", " <<< PC 電源ON状態をテストします。>>>",
                 "0001 2024/05/14 09:02 [予定日時＿] 2024/05/14 09:00-11:00 A",
                 "0002 2024/05/14 09:03 [予定日時＿] 2024/05/14 09:01-11:00 B",
                 " <<< PC 電源OFF状態をテストします。>>>", " <<< 予定通知テストを終了します。>>>"}));
}

// Without a schedule file the saved send-state copy of the work folder is simulated, its live
// marks left aside and both files left as they were.
TEST_F(SimulateCommandTest, WithoutAFileTheSavedSendStateIsSimulated) {
  const std::string source =
      test::WriteCp932File(folder_, "s.csv", kHeader + DataLine("2024/05/14", "10:00", "保存済み"));
  // Builds a saved state the way the application leaves one: the file is read into a table, the
  // first record is marked JustTime, and the table is saved into the work folder.
  ScheduleTable saved(clock_);
  ASSERT_TRUE(ReadScheduleCsv(source, saved, LoadMode::Replace).Succeeded());
  // A live mark that the simulation must leave aside: the 10:00 appointment still appears in the
  // log below.
  saved.RecordToChange(0).SentKinds = JustTime;
  ASSERT_TRUE(SendStateFiles(folder_.Path()).SaveSendState(saved, store_).Ok());
  const std::string copy = folder_.File(kSendStateFileName);
  // The flag file's name is the copy's name, a dot and kSendStateFlagSuffix.
  const std::string flags = copy + "." + kSendStateFlagSuffix;
  // Bytes taken before the run, so the checks after it can show that neither file was written.
  const std::string copyBytes = test::ReadFileBytes(copy);
  const std::string flagBytes = test::ReadFileBytes(flags);

  // No --schedule, so the saved copy found through TempDir is simulated.
  EXPECT_EQ(Run({"--from", "2024/05/14", "--to", "2024/05/14"}), 0);
  EXPECT_EQ(output_.log,
            Log({" <<< 2024年05月14日に通知する予定を検索します。>>>", "0000 2024/05/14 08:00 日次処理の実行",
                 "0001 2024/05/14 10:00 [予定日時＿] 2024/05/14 10:00-11:00 保存済み",
                 " <<< 予定通知テストを終了します。>>>"}));
  EXPECT_EQ(test::ReadFileBytes(copy), copyBytes);
  EXPECT_EQ(test::ReadFileBytes(flags), flagBytes);

  // A fresh empty folder as TempDir holds no saved copy, so the run fails with the message asking
  // for --schedule and logs nothing.
  const test::TempFolder empty;
  store_.WriteText(kBaseSection, "TempDir", empty.Path());
  EXPECT_EQ(Run({"--from", "2024/05/14", "--to", "2024/05/14"}), kSimulateFailed);
  EXPECT_EQ(output_.error,
            "保存されたスケジュールが有りません。--schedule でスケジュールファイルを指定してください。\n");
  EXPECT_EQ(output_.log, "");
}

}  // namespace
}  // namespace yosmera
