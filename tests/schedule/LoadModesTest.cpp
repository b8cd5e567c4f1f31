// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ScheduleCsvTestSupport.h"
#include "schedule/ScheduleCsvReader.h"
#include "schedule/ScheduleMerge.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FixturePath;

const std::string kOriginal = FixturePath("schedule/week_original.csv");
const std::string kUpdate = FixturePath("schedule/week_update.csv");
const std::string kRepeated = FixturePath("schedule/week_repeated.csv");

class LoadModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Load(kOriginal, LoadMode::Replace), 0);
    Find("朝会")->SentKinds = 1;
    Find("設計レビュー")->SentKinds = 1 | 2;
  }
  int Load(const std::string& path, LoadMode mode) { return LoadScheduleFile(path, table_, mode, 1, clock_); }
  ScheduleRecord* Find(const std::string& subject) {
    for (int k = 0; k < table_.Count(); ++k) {
      if (table_.Record(k).Subject == subject) return &table_.RecordToChange(k);
    }
    return nullptr;
  }
  std::vector<std::string> Subjects() const {
    std::vector<std::string> subjects;
    for (int k = 0; k < table_.Count(); ++k) subjects.push_back(table_.Record(k).Subject);
    return subjects;
  }

  test::FakeClock clock_{2024, 6, 1, 8, 0};
  ScheduleTable table_{clock_};
};

TEST_F(LoadModesTest, NewForgetsWhatWasSent) {
  ASSERT_EQ(Load(kOriginal, LoadMode::Replace), 0);
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"朝会", "設計レビュー", "顧客訪問"}));
  for (int k = 0; k < table_.Count(); ++k) EXPECT_EQ(table_.Record(k).SentKinds, 0);
}

TEST_F(LoadModesTest, UpdateKeepsTheSentStateOfKnownAppointmentsAndForgetsRenamedOnes) {
  ASSERT_EQ(Load(kUpdate, LoadMode::Merge), 0);
  DropUnmarked(table_);
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"朝会", "設計レビュー２", "新規"}));
  const ScheduleRecord* known = Find("朝会");
  EXPECT_EQ(known->Body, "議題A（変更）");
  EXPECT_EQ(known->Methods, 1 | 2);
  EXPECT_EQ(known->SentKinds, 1);
  EXPECT_EQ(Find("設計レビュー２")->SentKinds, 0);
  EXPECT_EQ(Find("新規")->SentKinds, 0);
}

TEST_F(LoadModesTest, AddMergesKnownAppointmentsAndKeepsTheRest) {
  ASSERT_EQ(Load(kUpdate, LoadMode::Merge), 0);
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"朝会", "設計レビュー", "顧客訪問", "設計レビュー２", "新規"}));
  EXPECT_EQ(Find("朝会")->SentKinds, 1);
  EXPECT_EQ(Find("設計レビュー")->SentKinds, 1 | 2);
  // The same file again adds nothing.
  ASSERT_EQ(Load(kUpdate, LoadMode::Merge), 0);
  EXPECT_EQ(table_.Count(), 5);
}

TEST_F(LoadModesTest, ARepeatedLineGivesOneRecord) {
  ASSERT_EQ(Load(kRepeated, LoadMode::Merge), 0);
  ASSERT_EQ(table_.Count(), 4);
  EXPECT_EQ(Find("重複")->Body, "二回目");
}

TEST_F(LoadModesTest, ALoadThatFailsItsCheckLeavesTheTable) {
  ASSERT_EQ(Load(FixturePath("schedule/data_error_line6.csv"), LoadMode::Merge), -6);
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"朝会", "設計レビュー", "顧客訪問"}));
  EXPECT_EQ(Find("設計レビュー")->SentKinds, 1 | 2);
}

TEST(MergeIntoExisting, TheKeyIsStartFieldsEndTimeAndSubject) {
  test::FakeClock clock(2024, 6, 1);
  ScheduleTable table(clock);
  ScheduleRecord base;
  base.Start = LocalTime{0, 0, 10, 31, 1, 124, 0};  // 2024/02/31 10:00
  base.EndHour = 11;
  base.EndMinute = 0;
  base.Subject = "会議";
  base.SentKinds = 4;
  table.Append(base);

  ScheduleRecord work = base;
  work.Body = "new";
  work.SentKinds = 0;
  ScheduleRecord otherDay = work;
  otherDay.Start = LocalTime{0, 0, 10, 2, 2, 124, 0};  // 2024/03/02: the same stamp, not the same day
  ScheduleRecord noEnd = work;
  noEnd.EndHour = noEnd.EndMinute = -1;
  ScheduleRecord otherCase = work;
  otherCase.Subject = "会議 ";
  EXPECT_EQ(MergeIntoExisting(otherDay, table, 1), -1);
  EXPECT_EQ(MergeIntoExisting(noEnd, table, 1), -1);
  EXPECT_EQ(MergeIntoExisting(otherCase, table, 1), -1);
  EXPECT_EQ(MergeIntoExisting(work, table, 0), -1);  // only the first n records are searched
  EXPECT_EQ(MergeIntoExisting(work, table, 1), 0);
  EXPECT_EQ(table.Record(0).Body, "new");
  EXPECT_EQ(table.Record(0).SentKinds, 4);
}

TEST(DropBeforeThisWeek, OnAWednesdayKeepsEverythingFromSunday) {
  test::FakeClock clock(2024, 6, 5, 9, 0);  // Wednesday
  ScheduleTable table(clock);
  const auto add = [&table](int month, int day, int hour, int minute, const char* subject) {
    ScheduleRecord record;
    record.Start = LocalTime{0, minute, hour, day, month - 1, 124, 0};
    record.StartStamp = ToMinuteStamp(table.Calendar(), record.Start);
    record.Subject = subject;
    table.Append(record);
  };
  add(6, 3, 9, 0, "Monday");
  add(5, 26, 12, 0, "Sunday before");
  add(6, 2, 0, 0, "Sunday 00:00");
  add(6, 1, 23, 59, "Saturday 23:59");
  add(6, 10, 9, 0, "next week");
  DropBeforeThisWeek(table, clock);
  ASSERT_EQ(table.Count(), 3);
  EXPECT_EQ(table.Record(0).Subject, "Monday");
  EXPECT_EQ(table.Record(1).Subject, "Sunday 00:00");
  EXPECT_EQ(table.Record(2).Subject, "next week");
}

// A full table must stay updatable: re-reading its own file only updates records, which takes no
// room. A merge that does need more room than is left fails as a whole, at the first record
// without room, and leaves the table as it was.
TEST(LoadAtTheTableLimitTest, AFullTableTakesItsOwnFileAgainAndANewRecordTooManyChangesNothing) {
  const test::TempFolder folder;
  test::FakeClock clock(2024, 6, 1, 8, 0);
  std::string text = test::kHeader;
  for (int i = 0; i < kMaxSchedules; ++i) {
    text += test::DataLine("2024/07/" + std::to_string(10 + i % 20), "10:00", "会議" + std::to_string(i));
  }
  const std::string full = test::WriteCp932File(folder, "full.csv", text);
  ScheduleTable table(clock);
  ASSERT_EQ(LoadScheduleFile(full, table, LoadMode::Replace, 0, clock), 0);
  ASSERT_EQ(table.Count(), kMaxSchedules);
  table.RecordToChange(5).SentKinds = 1;

  EXPECT_EQ(LoadScheduleFile(full, table, LoadMode::Merge, 0, clock), 0);
  EXPECT_EQ(table.Count(), kMaxSchedules);
  EXPECT_EQ(table.Record(5).SentKinds, 1);

  // Line 2 updates a known record; line 3 is new and finds no room.
  const std::string more =
      test::WriteCp932File(folder, "more.csv",
                           test::kHeader + test::DataLine("2024/07/10", "10:00", "会議0", "新しい本文") +
                               test::DataLine("2024/07/31", "10:00", "追加"));
  EXPECT_EQ(LoadScheduleFile(more, table, LoadMode::Merge, 0, clock), 3);
  EXPECT_EQ(table.Count(), kMaxSchedules);
  EXPECT_EQ(table.Record(0).Body, "本文");
}

}  // namespace
}  // namespace yosmera
