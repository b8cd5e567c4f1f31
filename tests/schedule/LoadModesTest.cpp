// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ScheduleCsvTestSupport.h"
#include "schedule/ScheduleCsvReader.h"
#include "schedule/ScheduleMerge.h"
#include "support/FakeClock.h"
#include "support/LoadResultPrinter.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FixturePath;

const std::string kOriginal = FixturePath("schedule/week_original.csv");
const std::string kUpdate = FixturePath("schedule/week_update.csv");
const std::string kRepeated = FixturePath("schedule/week_repeated.csv");

// The one load of a schedule file, past appointments kept unless `dropBefore` is given.
LoadResult LoadCsv(const std::string& path, ScheduleTable& table, LoadMode mode,
                   std::optional<LocalTime> dropBefore = std::nullopt) {
  CsvScheduleSource source(path, dropBefore);
  return LoadSchedule(source, table, mode);
}

class LoadModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Load(kOriginal, LoadMode::Replace), LoadResult::Loaded());
    Find("朝会")->SentKinds = 1;
    Find("設計レビュー")->SentKinds = 1 | 2;
  }
  LoadResult Load(const std::string& path, LoadMode mode) { return LoadCsv(path, table_, mode, clock_.Now()); }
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
  ASSERT_EQ(Load(kOriginal, LoadMode::Replace), LoadResult::Loaded());
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"朝会", "設計レビュー", "顧客訪問"}));
  for (int k = 0; k < table_.Count(); ++k) EXPECT_EQ(table_.Record(k).SentKinds, 0);
}

TEST_F(LoadModesTest, UpdateKeepsTheSentStateOfKnownAppointmentsAndForgetsRenamedOnes) {
  ASSERT_EQ(Load(kUpdate, LoadMode::Update), LoadResult::Loaded());
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"朝会", "設計レビュー２", "新規"}));
  const ScheduleRecord* known = Find("朝会");
  EXPECT_EQ(known->Body, "議題A（変更）");
  EXPECT_EQ(known->Methods, 1 | 2);
  EXPECT_EQ(known->SentKinds, 1);
  EXPECT_EQ(Find("設計レビュー２")->SentKinds, 0);
  EXPECT_EQ(Find("新規")->SentKinds, 0);
}

TEST_F(LoadModesTest, AddMergesKnownAppointmentsAndKeepsTheRest) {
  ASSERT_EQ(Load(kUpdate, LoadMode::Merge), LoadResult::Loaded());
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"朝会", "設計レビュー", "顧客訪問", "設計レビュー２", "新規"}));
  EXPECT_EQ(Find("朝会")->SentKinds, 1);
  EXPECT_EQ(Find("設計レビュー")->SentKinds, 1 | 2);
  // The same file again adds nothing.
  ASSERT_EQ(Load(kUpdate, LoadMode::Merge), LoadResult::Loaded());
  EXPECT_EQ(table_.Count(), 5);
}

TEST_F(LoadModesTest, ARepeatedLineGivesOneRecord) {
  ASSERT_EQ(Load(kRepeated, LoadMode::Merge), LoadResult::Loaded());
  ASSERT_EQ(table_.Count(), 4);
  EXPECT_EQ(Find("重複")->Body, "二回目");
}

TEST_F(LoadModesTest, ALoadThatFailsItsCheckLeavesTheTable) {
  for (const LoadMode mode : {LoadMode::Replace, LoadMode::Merge, LoadMode::Update}) {
    ASSERT_EQ(Load(FixturePath("schedule/data_error_line6.csv"), mode),
              LoadResult::DataError(6, "開始時刻に「:」が有りません。"));
    EXPECT_EQ(Subjects(), (std::vector<std::string>{"朝会", "設計レビュー", "顧客訪問"}));
    EXPECT_EQ(Find("設計レビュー")->SentKinds, 1 | 2);
  }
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

class LoadAtTheTableLimitTest : public ::testing::Test {
 protected:
  // A file of `count` appointments "会議<n>", one a day at 10:00 in July and August 2024 in turn,
  // with `renamed` (if any) under the subject "改名".
  std::string Appointments(const std::string& name, int count, int renamed = -1) const {
    std::string text = test::kHeader;
    for (int i = 0; i < count; ++i) {
      const std::string date = (i % 2 == 0 ? "2024/07/" : "2024/08/") + std::to_string(10 + i % 20);
      text += test::DataLine(date, "10:00", i == renamed ? "改名" : "会議" + std::to_string(i));
    }
    return test::WriteCp932File(folder_, name, text);
  }
  // A full table, the sent marks of two appointments set.
  void SetUp() override {
    ASSERT_EQ(LoadCsv(Appointments("full.csv", kMaxSchedules), table_, LoadMode::Replace), LoadResult::Loaded());
    ASSERT_EQ(table_.Count(), kMaxSchedules);
    table_.RecordToChange(5).SentKinds = 1;
    table_.RecordToChange(7).SentKinds = 4;
  }

  const test::TempFolder folder_;
  test::FakeClock clock_{2024, 6, 1, 8, 0};
  ScheduleTable table_{clock_};
};

// A full table must stay updatable: re-reading its own file only updates records, which takes no
// room. A merge that does need more room than is left fails as a whole, at the first record
// without room, and leaves the table as it was.
TEST_F(LoadAtTheTableLimitTest, AFullTableTakesItsOwnFileAgainAndANewRecordTooManyChangesNothing) {
  EXPECT_EQ(LoadCsv(folder_.File("full.csv"), table_, LoadMode::Merge), LoadResult::Loaded());
  EXPECT_EQ(table_.Count(), kMaxSchedules);
  EXPECT_EQ(table_.Record(5).SentKinds, 1);

  // Line 2 updates a known record; line 3 is new and finds no room.
  const std::string more =
      test::WriteCp932File(folder_, "more.csv",
                           test::kHeader + test::DataLine("2024/07/10", "10:00", "会議0", "新しい本文") +
                               test::DataLine("2024/07/31", "10:00", "追加"));
  EXPECT_EQ(LoadCsv(more, table_, LoadMode::Merge), LoadResult::TooMany(3));
  EXPECT_EQ(table_.Count(), kMaxSchedules);
  EXPECT_EQ(table_.Record(0).Body, "本文");
}

// An update counts the limit against the table it leaves: what the file no longer holds is
// dropped, so a file of at most 1000 appointments always loads, and the appointments it keeps
// keep what was sent for them.
TEST_F(LoadAtTheTableLimitTest, AFullTableIsUpdatedFromAFileThatChangesOneSubject) {
  ASSERT_EQ(LoadCsv(Appointments("renamed.csv", kMaxSchedules, 7), table_, LoadMode::Update), LoadResult::Loaded());
  ASSERT_EQ(table_.Count(), kMaxSchedules);
  EXPECT_EQ(table_.Record(5).Subject, "会議5");
  EXPECT_EQ(table_.Record(5).SentKinds, 1);
  // The renamed appointment is a new one, after those kept, with nothing sent.
  EXPECT_EQ(table_.Record(kMaxSchedules - 1).Subject, "改名");
  EXPECT_EQ(table_.Record(kMaxSchedules - 1).SentKinds, 0);
  for (int k = 0; k < table_.Count(); ++k) EXPECT_NE(table_.Record(k).Subject, "会議7");
}

// Beyond 1000 appointments an update fails as a whole, on the line of the first appointment the
// table it makes has no room for, whether that one is new or kept.
TEST_F(LoadAtTheTableLimitTest, AnUpdateOfMoreThanAThousandFailsWhereTheTableWouldOverflow) {
  // 1000 new appointments first: the known one on the last line is the 1001st.
  std::string text = test::kHeader;
  for (int i = 0; i < kMaxSchedules; ++i) text += test::DataLine("2024/09/01", "10:00", "新" + std::to_string(i));
  text += test::DataLine("2024/07/10", "10:00", "会議0");
  EXPECT_EQ(LoadCsv(test::WriteCp932File(folder_, "over.csv", text), table_, LoadMode::Update),
            LoadResult::TooMany(kMaxSchedules + 2));
  EXPECT_EQ(LoadCsv(Appointments("longer.csv", kMaxSchedules + 1), table_, LoadMode::Update),
            LoadResult::TooMany(kMaxSchedules + 2));
  EXPECT_EQ(table_.Count(), kMaxSchedules);
  EXPECT_EQ(table_.Record(7).SentKinds, 4);
  // A line repeated in the file is one appointment, and takes no more room.
  const std::string repeated = folder_.File("full.csv");
  text = test::ReadFileBytes(repeated) + EncodeTextForDisk(test::DataLine("2024/07/10", "10:00", "会議0"));
  test::WriteFileBytes(repeated, text);
  EXPECT_EQ(LoadCsv(repeated, table_, LoadMode::Update), LoadResult::Loaded());
  EXPECT_EQ(table_.Count(), kMaxSchedules);
}

}  // namespace
}  // namespace yosmera
