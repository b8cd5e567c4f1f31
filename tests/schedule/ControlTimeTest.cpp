// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ControlTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DueSearchTestSupport.h"
#include "settings/Settings.h"
#include "support/FakeClock.h"
#include "support/MemorySettingsStore.h"

namespace yosmera {
namespace {

using test::At;
using test::Text;

// Each test starts at Wednesday 2024/05/15 10:00 with an empty in-memory store; the table is built
// from the same clock.
class ControlTimeTest : public ::testing::Test {
 protected:
  std::string Stored(const std::string& name) const {
    // std::get throws if the stored value is not text.
    return std::get<std::string>(store_.Get(kScheduleControlSection, name));
  }

  test::FakeClock clock_{2024, 5, 15, 10, 0};  // a Wednesday
  ScheduleTable table_{clock_};
  test::MemorySettingsStore store_;
};

TEST_F(ControlTimeTest, ReadsTheNumbersAtTheirFixedPositions) {
  struct Case {
    const char* stored;
    const char* expected;
  };
  // The reader takes digits at fixed places (year 0-3, month 5-6, day 8-9, hour 11-12, minute
  // 14-15), each read stopping at a non-digit; in "2024/5/14 9:05" those places hold "5/", "4 ",
  // ":0" and nothing, which gives 5, 4, 0 and 0.
  const Case cases[] = {
      {"2024/05/14 09:05", "2024/05/14 09:05"},
      {"2024-05-14T09:05", "2024/05/14 09:05"},  // the separators are not looked at
      {"2024/5/14 9:05", "2024/05/04 00:00"},    // digits off their places give other numbers
      {"2024/05/14 09", "2024/05/14 09:00"},
      {"2024/05/14 09:05:59", "2024/05/14 09:05"},
      {"2023/12/31 23:59", "2023/12/31 23:59"},
      {"", "1990/01/01 00:00"},  // no month, which no calendar can place: the default
      {"abcdefghijklmnop", "1990/01/01 00:00"},
      {"2024/13/01 00:00", "1990/01/01 00:00"},
  };
  for (const Case& c : cases) {
    store_.WriteText(kScheduleControlSection, ini::kBatchDateTime, c.stored);
    EXPECT_EQ(Text(ReadControlTime(table_, store_, clock_, ini::kBatchDateTime)), c.expected) << c.stored;
  }
}

TEST_F(ControlTimeTest, AMissingValueReadsAsTheDefault) {
  EXPECT_EQ(Text(ReadControlTime(table_, store_, clock_, ini::kWeekScheduleSend)), "1990/01/01 00:00");
  // Reading a missing value does not store the default.
  EXPECT_FALSE(store_.Has(kScheduleControlSection, ini::kWeekScheduleSend));
}

TEST_F(ControlTimeTest, AValueAfterTodayReadsAsNowAndStaysStored) {
  // The stored day is tomorrow, so the read gives the clock's now while the store keeps its own
  // text.
  store_.WriteText(kScheduleControlSection, ini::kBatchDateTime, "2024/05/16 00:00");
  EXPECT_EQ(Text(ReadControlTime(table_, store_, clock_, ini::kBatchDateTime)), "2024/05/15 10:00");
  EXPECT_EQ(Stored(ini::kBatchDateTime), "2024/05/16 00:00");
  // Later today is not after today.
  store_.WriteText(kScheduleControlSection, ini::kBatchDateTime, "2024/05/15 23:00");
  EXPECT_EQ(Text(ReadControlTime(table_, store_, clock_, ini::kBatchDateTime)), "2024/05/15 23:00");
}

TEST_F(ControlTimeTest, WritesTheFixedFormAndReadsItBack) {
  WriteControlTime(store_, ini::kWeekScheduleSend, At(2024, 3, 1, 7, 5));
  EXPECT_EQ(Stored(ini::kWeekScheduleSend), "2024/03/01 07:05");
  EXPECT_EQ(Text(ReadControlTime(table_, store_, clock_, ini::kWeekScheduleSend)), "2024/03/01 07:05");
}

// 540 is 09:00 in minutes. The cases fit this rule: the last daily moment is today's 09:00 once
// now has reached it, else yesterday's, and the run is due when the last run is before that
// moment; for a last run on 28 February 09:00 and now 1 March 08:00 that moment is 29 February
// 09:00, so the run is due.
TEST_F(ControlTimeTest, TheDailyRunIsDueWhenTheLastRunIsBeforeTheLastDailyMoment) {
  struct Case {
    LocalTime lastRun;
    LocalTime now;
    bool due;
  };
  const Case cases[] = {
      {At(2024, 5, 14, 9, 0), At(2024, 5, 15, 8, 59), false},  // before 09:00 yesterday's run counts
      {At(2024, 5, 14, 8, 59), At(2024, 5, 15, 8, 59), true},
      {At(2024, 5, 14, 9, 0), At(2024, 5, 15, 9, 0), true},  // at 09:00 today's moment has come
      {At(2024, 5, 15, 9, 0), At(2024, 5, 15, 9, 0), false},
      {At(2024, 5, 15, 9, 0), At(2024, 5, 15, 23, 59), false},
      {At(2024, 5, 15, 7, 0), At(2024, 5, 15, 9, 1), true},  // a catch-up run early in the day
      {At(2024, 5, 10, 9, 0), At(2024, 5, 15, 7, 0), true},  // after days off
      {At(2024, 2, 28, 9, 0), At(2024, 3, 1, 8, 0), true},   // across 29 February
      {At(2024, 2, 29, 9, 0), At(2024, 3, 1, 8, 0), false},
      {At(2024, 12, 31, 9, 30), At(2025, 1, 1, 8, 0), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DailyRunDueAt(table_, c.lastRun, c.now, 540), c.due) << Text(c.lastRun) << " " << Text(c.now);
  }
}

TEST_F(ControlTimeTest, TheDailyRunComesOncePerDayAtTheDailyTime) {
  clock_.Set(2024, 5, 15, 0, 0);
  std::vector<std::string> runs;
  for (int tick = 0; tick < 3 * 24 * 6; ++tick) {  // every ten minutes for three days
    // The check itself records nothing; RecordDailyRun stores now as the last run, and that holds
    // the check off until the next 09:00.
    if (IsDailyRunDue(table_, store_, clock_, 540)) {
      runs.push_back(Text(clock_.Now()));
      RecordDailyRun(store_, clock_.Now());
    }
    clock_.AdvanceMinutes(10);
  }
  // Without a stored time the first check is due.
  EXPECT_EQ(runs,
            (std::vector<std::string>{"2024/05/15 00:00", "2024/05/15 09:00", "2024/05/16 09:00", "2024/05/17 09:00"}));
  EXPECT_EQ(Stored(ini::kBatchDateTime), "2024/05/17 09:00");
}

TEST_F(ControlTimeTest, AfterDaysOffTheDailyRunCatchesUpAtTheFirstCheck) {
  WriteControlTime(store_, ini::kBatchDateTime, At(2024, 5, 10, 9, 0));
  clock_.Set(2024, 5, 15, 7, 0);
  // At 07:00 the last daily moment is 2024/05/14 09:00, which is after the stored 05/10, so the
  // run is due.
  EXPECT_TRUE(IsDailyRunDue(table_, store_, clock_, 540));
  EXPECT_TRUE(IsDailyRunDue(table_, store_, clock_, 540));  // until the run is recorded
  RecordDailyRun(store_, clock_.Now());
  EXPECT_EQ(Stored(ini::kBatchDateTime), "2024/05/15 07:00");
  clock_.Set(2024, 5, 15, 8, 59);
  // The run recorded at 07:00 is after yesterday's 09:00, so nothing is due until today's 09:00
  // comes.
  EXPECT_FALSE(IsDailyRunDue(table_, store_, clock_, 540));
  clock_.Set(2024, 5, 15, 9, 0);
  EXPECT_TRUE(IsDailyRunDue(table_, store_, clock_, 540));
}

TEST_F(ControlTimeTest, AClockSetBackDoesNotStartADailyRun) {
  WriteControlTime(store_, ini::kBatchDateTime, At(2024, 5, 20, 9, 0));
  // The stored 05/20 reads as now, 05/15 10:00, which is after today's 09:00, so no run is due and
  // the stored text stays as it was.
  EXPECT_FALSE(IsDailyRunDue(table_, store_, clock_, 540));
  EXPECT_EQ(Stored(ini::kBatchDateTime), "2024/05/20 09:00");
}

// The cases fit this rule: a send is due when the last send's date is before the latest send
// weekday on or before today; the result is 2 when that day falls in today's Sunday-to-Saturday
// week, 1 when it falls in an earlier week, and empty, shown as 0, when nothing is due.
TEST_F(ControlTimeTest, TheWeeklyRuleOnAndAroundTheSendWeekday) {
  struct Case {
    LocalTime lastSend;
    LocalTime now;
    int weekday;
    int expected;
  };
  // 2024/05/10 and 05/17 are Fridays.
  const Case cases[] = {
      {At(2024, 5, 10, 9, 0), At(2024, 5, 17, 9, 0), 5, 2},   // on Friday, last sent the Friday before
      {At(2024, 5, 17, 9, 0), At(2024, 5, 17, 18, 0), 5, 0},  // a second check that Friday
      {At(2024, 5, 10, 9, 0), At(2024, 5, 18, 9, 0), 5, 2},   // Friday missed: caught up on Saturday
      {At(2024, 5, 17, 9, 0), At(2024, 5, 18, 9, 0), 5, 0},
      {At(2024, 5, 9, 9, 0), At(2024, 5, 15, 9, 0), 5, 1},   // Wednesday, last Friday's send missed
      {At(2024, 5, 10, 9, 0), At(2024, 5, 15, 9, 0), 5, 0},  // Wednesday, last Friday's send done
      {At(2024, 5, 13, 9, 0), At(2024, 5, 15, 9, 0), 5, 0},  // this week's already sent on Monday
      {At(2024, 5, 3, 9, 0), At(2024, 5, 12, 9, 0), 5, 1},   // Sunday after a missed Friday
      {At(2024, 5, 5, 9, 0), At(2024, 5, 12, 9, 0), 0, 2},   // Sunday as send weekday
      {At(2024, 5, 12, 9, 0), At(2024, 5, 18, 9, 0), 0, 0},
      {At(2024, 5, 11, 9, 0), At(2024, 5, 17, 9, 0), 6, 0},  // Saturday as send weekday, Friday
      {At(2024, 5, 10, 9, 0), At(2024, 5, 17, 9, 0), 6, 1},
      {At(2024, 12, 27, 9, 0), At(2025, 1, 3, 9, 0), 5, 2},  // across a year
      {At(1990, 1, 1, 0, 0), At(2024, 5, 15, 9, 0), 5, 1},   // never sent
  };
  for (const Case& c : cases) {
    const std::optional<Period> week = WeeklySendDueAt(table_, c.lastSend, c.now, c.weekday);
    EXPECT_EQ(week ? static_cast<int>(*week) : 0, c.expected)
        << Text(c.lastSend) << " " << Text(c.now) << " weekday " << c.weekday;
  }
}

TEST_F(ControlTimeTest, OneDailyCheckAWeekSendsAndACatchUpWeekSendsThisWeek) {
  clock_.Set(2024, 5, 15, 9, 0);  // a Wednesday, nothing sent ever
  std::vector<std::string> sends;
  // Sixteen daily checks at 09:00 cover 05/15 through 05/30: the first sends the missed week
  // before (1), then Fridays 05/17 and 05/24 send their own week (2), and recording each send
  // holds the other days off.
  for (int day = 0; day < 16; ++day) {
    if (const std::optional<Period> week = WeeklySendDue(table_, store_, clock_, 5)) {
      sends.push_back(Text(clock_.Now()) + " " + std::to_string(static_cast<int>(*week)));
      RecordWeeklySend(store_, clock_.Now());
    }
    clock_.AdvanceDays(1);
  }
  EXPECT_EQ(sends, (std::vector<std::string>{"2024/05/15 09:00 1", "2024/05/17 09:00 2", "2024/05/24 09:00 2"}));
  EXPECT_EQ(Stored(ini::kWeekScheduleSend), "2024/05/24 09:00");
}

TEST_F(ControlTimeTest, NothingDueLeavesTheWeeklyTimeAlone) {
  WriteControlTime(store_, ini::kWeekScheduleSend, At(2024, 5, 10, 9, 0));
  // This count includes the write just made, so the check below catches any write that
  // WeeklySendDue makes.
  const int writes = store_.WriteCount();
  EXPECT_EQ(WeeklySendDue(table_, store_, clock_, 5), std::nullopt);
  EXPECT_EQ(store_.WriteCount(), writes);
}

}  // namespace
}  // namespace yosmera
