// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule source a name stands for, loaded through the one commit step: an iCalendar file
// gives its reader's records in every load mode, a file that is no calendar changes nothing, and
// what the reading tells comes with the result.
#include "calendar/ScheduleSources.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "CalendarTestSupport.h"
#include "calendar/ICalendarReader.h"
#include "schedule/ScheduleCsvReader.h"
#include "schedule/ScheduleCsvTestSupport.h"
#include "support/LoadResultPrinter.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::CalendarWeek;
using test::FixturePath;

class ScheduleSourcesTest : public ::testing::Test {
 protected:
  ScheduleSourcesTest() {
    options_.window = week_.Options().window;
    options_.calendars.modulePath = YOSMERA_CALENDAR_MODULE;
  }

  LoadResult Load(const std::string& name, LoadMode mode) {
    return LoadScheduleFile(name, table_, mode, options_, memo_);
  }
  std::vector<ScheduleRecord> FixtureRecords(const std::string& fixture) const {
    return ReadICalendarFile(FixturePath("calendar/" + fixture), week_.calendar, week_.Options()).records;
  }

  CalendarWeek week_;
  ScheduleTable table_{week_.clock};
  ScheduleSourceOptions options_;
  ServerCalendarMemo memo_;
  test::TempFolder folder_;
};

TEST_F(ScheduleSourcesTest, ACalendarFileLoadsInEveryModeAsItsRecords) {
  const std::string alarms = FixturePath("calendar/alarms.ics");
  ASSERT_EQ(Load(alarms, LoadMode::Replace), LoadResult::Loaded());
  test::ExpectSameRecords(test::RecordsOf(table_), FixtureRecords("alarms.ics"));

  table_.RecordToChange(0).SentKinds = 1;
  ASSERT_EQ(Load(FixturePath("calendar/location_body.ics"), LoadMode::Merge), LoadResult::Loaded());
  EXPECT_EQ(table_.Count(), 5);
  ASSERT_EQ(Load(alarms, LoadMode::Update), LoadResult::Loaded());
  ASSERT_EQ(table_.Count(), 3);
  EXPECT_EQ(table_.Record(0).SentKinds, 1);  // the same appointment, read again
  EXPECT_EQ(Load(alarms, LoadMode::Check), LoadResult::Loaded());
  EXPECT_EQ(table_.Count(), 3);

  // Any case of the ending; every other name is a schedule file.
  const std::string upper = folder_.File("ALARMS.ICS");
  test::WriteFileBytes(upper, test::ReadFileBytes(alarms));
  ASSERT_EQ(Load(upper, LoadMode::Replace), LoadResult::Loaded());
  EXPECT_EQ(table_.Count(), 3);
  const std::string csv = folder_.File("alarms.csv");
  test::WriteFileBytes(csv, test::ReadFileBytes(alarms));
  EXPECT_EQ(Load(csv, LoadMode::Replace), LoadResult::Loaded());
  EXPECT_EQ(table_.Count(), 0);  // no header line: no appointments
}

TEST_F(ScheduleSourcesTest, ACalendarThatCannotBeReadChangesNothingAndSaysWhy) {
  ASSERT_EQ(Load(FixturePath("calendar/alarms.ics"), LoadMode::Replace), LoadResult::Loaded());
  const std::string notCalendar = folder_.File("schedule.ics");
  std::filesystem::create_directory(folder_.File("folder.ics"));
  test::WriteFileBytes(notCalendar, test::ReadFileBytes(FixturePath("schedule/week_original.csv")));
  const struct {
    std::string name;
    std::string reason;
  } cases[] = {
      {folder_.File("missing.ics"), "ファイルを開けません。"},
      {folder_.File("folder.ics"), "ファイルを開けません。"},
      {notCalendar, "iCalendarのデータにUTF-8として読めない文字が有ります。"},
  };
  for (const auto& c : cases) {
    for (const LoadMode mode : {LoadMode::Replace, LoadMode::Update}) {
      EXPECT_EQ(Load(c.name, mode), LoadResult::Unreadable(c.reason)) << c.name;
      EXPECT_EQ(table_.Count(), 3) << c.name;
    }
  }
}

// A broken install: the calendars cannot be read or written, the schedule files still can.
TEST_F(ScheduleSourcesTest, WithoutTheCalendarModuleACalendarSaysWhyAndAScheduleFileStillLoads) {
  ASSERT_EQ(Load(FixturePath("calendar/alarms.ics"), LoadMode::Replace), LoadResult::Loaded());
  const std::string missing = folder_.File("lib/yosmera-calendar.so");
  options_.calendars.modulePath = missing;
  for (const std::string& name : {FixturePath("calendar/alarms.ics"), std::string("https://example.jp/feed.ics")}) {
    const LoadResult result = Load(name, LoadMode::Update);
    EXPECT_EQ(result.status, LoadStatus::Unreadable) << name;
    EXPECT_EQ(result.reason.rfind("カレンダーを読み書きする部品を読み込めません：" + missing, 0), 0U) << result.reason;
    EXPECT_EQ(table_.Count(), 3) << name;
  }
  test::MemorySettingsStore store;
  const std::optional<WriteOutcome> saved =
      SaveScheduleFile(folder_.File("saved.ics"), table_, store, week_.clock.Now(), options_.calendars);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Error(), ELIBACC);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("saved.ics")));

  EXPECT_EQ(Load(FixturePath("schedule/week_original.csv"), LoadMode::Replace), LoadResult::Loaded());
}

TEST_F(ScheduleSourcesTest, WhatTheReadingTellsComesWithTheResult) {
  const LoadResult result = Load(FixturePath("calendar/unmappable_alarms.ics"), LoadMode::Replace);
  EXPECT_EQ(result.status, LoadStatus::Loaded);
  EXPECT_EQ(result.logLines, (std::vector<std::string>{
                                 "通知に出来ないアラームを省きました 2024/03/15 10:00 After the end",
                                 "通知に出来ないアラームを省きました 2024/03/16 10:00 Odd alarms",
                             }));
}

// A calendar has no lines: a merge without room fails without naming one, and changes nothing.
TEST_F(ScheduleSourcesTest, AMergeOfACalendarIntoAFullTableIsTooMany) {
  std::string text = test::kHeader;
  for (int i = 0; i < kMaxSchedules; ++i) text += test::DataLine("2024/04/10", "10:00", "会議" + std::to_string(i));
  ASSERT_EQ(Load(test::WriteCp932File(folder_, "full.csv", text), LoadMode::Replace), LoadResult::Loaded());
  const LoadResult merged = Load(FixturePath("calendar/alarms.ics"), LoadMode::Merge);
  EXPECT_EQ(merged, LoadResult::TooMany(0));
  EXPECT_EQ(table_.Count(), kMaxSchedules);
  EXPECT_EQ(table_.Record(0).Subject, "会議0");
  // An update leaves only the calendar's appointments, which fit.
  EXPECT_EQ(Load(FixturePath("calendar/alarms.ics"), LoadMode::Update), LoadResult::Loaded());
  EXPECT_EQ(table_.Count(), 3);
}

TEST_F(ScheduleSourcesTest, PastAppointmentsAreLeftOutOfACalendarAsOfAScheduleFile) {
  options_.dropBefore = LocalTime{0, 0, 10, 13, 2, 124, 3};  // 2024/03/13 10:00
  ASSERT_EQ(Load(FixturePath("calendar/alarms.ics"), LoadMode::Replace), LoadResult::Loaded());
  ASSERT_EQ(table_.Count(), 1);
  EXPECT_EQ(table_.Record(0).Subject, "Roles");  // 03/13 11:00; 03/12 and 03/13 09:30 are past
}

// What the log shows of a calendar's address: never a user name, a password, a path or a query,
// where a feed keeps its secret token.
TEST(ScheduleNameForLogTest, ShowsAnAddressByItsServerAlone) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"https://calendar.example.jp/private-0123abcd/basic.ics", "https://calendar.example.jp/…"},
      {"https://alice:secret@example.jp:8443/dav/?token=x#y", "https://example.jp:8443/…"},
      {"http://127.0.0.1:5232/alice/calendar/", "http://127.0.0.1:5232/…"},
      {"https://example.jp?token=x", "https://example.jp/…"},
      {"https://example.jp/", "https://example.jp"},
      {"HTTPS://example.jp", "HTTPS://example.jp"},
      {"/home/alice/予定.ics", "/home/alice/予定.ics"},
      {"/home/alice/Plovane.CSV", "/home/alice/Plovane.CSV"},
  };
  for (const auto& c : cases) EXPECT_EQ(ScheduleNameForLog(c.name), c.shown) << c.name;
}

}  // namespace
}  // namespace yosmera
