// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/SimulationClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/DueSearchTestSupport.h"
#include "support/FakeClock.h"

namespace yosmera {
namespace {

using test::AddAppointment;
using test::At;
using test::Text;

class SimulationClockTest : public ::testing::Test {
 protected:
  // Runs a whole simulation with one search per simulated minute; each notice as "time kind index".
  std::vector<std::string> Simulate(const LocalTime& start, const LocalTime& end) {
    std::vector<std::string> found;
    StartSimulationClock(sim_, table_, start, end);
    LocalTime now;
    do {
      const DueNotice notice = FindSimulatedDueNotice(sim_, table_, settings_);
      if (notice.Index >= 0) {
        found.push_back(test::NoticeText(sim_.SimNow, notice));
      }
    } while (AdvanceSimulationClock(sim_, table_.Calendar(), now) != ClockStep::Over);
    return found;
  }

  // This clock only seeds the table. The simulated time comes from the start passed to
  // StartSimulationClock.
  test::FakeClock clock_{2024, 5, 15, 10, 0};
  ScheduleTable table_{clock_};
  DueSettings settings_;
  SimulationState sim_;
};

TEST_F(SimulationClockTest, MinuteStepsAgreeWithTheCalendarAcrossMonthsYearsAndLeapFebruary) {
  // From 30 December 2023 to 3 January 2025: two year ends, every month end, 29 February 2024.
  test::FakeClock reference(2023, 12, 30, 0, 0);
  // The end lies far beyond the 370 days stepped here, so no step returns Over.
  StartSimulationClock(sim_, table_, reference.Now(), At(2025, 12, 31, 23, 59));
  const auto same = [](const LocalTime& a, const LocalTime& b) {
    return a.year == b.year && a.month == b.month && a.monthDay == b.monthDay && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.weekday == b.weekday;
  };
  LocalTime now;
  int days = 0;
  // 370 × 1440 minute steps. From 30 December 2023: 2 days of 2023, 366 of 2024 and 2 of 2025 end
  // at 3 January 2025 00:00.
  for (int step = 0; step < 370 * 1440; ++step) {
    const ClockStep result = AdvanceSimulationClock(sim_, table_.Calendar(), now);
    reference.AdvanceMinutes(1);
    const LocalTime expected = reference.Now();
    ASSERT_TRUE(same(now, expected)) << Text(now) << " " << Text(expected);
    ASSERT_TRUE(same(sim_.SimNow, now)) << Text(now);
    // Only the step that lands on 00:00 may report NewDay; every other step must report SameDay.
    const bool newDay = expected.hour == 0 && expected.minute == 0;
    ASSERT_EQ(result, newDay ? ClockStep::NewDay : ClockStep::SameDay) << Text(now);
    days += newDay ? 1 : 0;
  }
  EXPECT_EQ(days, 370);
  EXPECT_EQ(Text(now), "2025/01/03 00:00");
}

TEST_F(SimulationClockTest, CommonYearsHaveNo29February) {
  struct Case {
    LocalTime from;
    const char* next;
  };
  // 2023 is a common year; 2100 is divisible by 100 but not 400, so it is common too; 2000 is
  // divisible by 400 and has 29 February; April checks a 30-day month.
  const Case cases[] = {
      {At(2023, 2, 28, 23, 59), "2023/03/01 00:00"},
      {At(2100, 2, 28, 23, 59), "2100/03/01 00:00"},
      {At(2000, 2, 28, 23, 59), "2000/02/29 00:00"},
      {At(2024, 4, 30, 23, 59), "2024/05/01 00:00"},
  };
  for (const Case& c : cases) {
    // The end is set late enough that each single step stays within the run.
    StartSimulationClock(sim_, table_, c.from, At(2100, 12, 31, 23, 59));
    LocalTime now;
    EXPECT_EQ(AdvanceSimulationClock(sim_, table_.Calendar(), now), ClockStep::NewDay);
    EXPECT_EQ(Text(now), c.next);
  }
}

TEST_F(SimulationClockTest, TheSimulationEndsOnTheFirstStepThatLeavesTheEndDay) {
  StartSimulationClock(sim_, table_, At(2024, 5, 15), At(2024, 5, 16, 23, 59));
  LocalTime now;
  // Starts at 1 because the start minute counts as a search before any advance. Two days give 2880
  // searches, and the step onto 17 May returns Over.
  int steps = 1;
  while (AdvanceSimulationClock(sim_, table_.Calendar(), now) != ClockStep::Over) ++steps;
  EXPECT_EQ(steps, 2 * 1440);  // 15 May 00:00 to 16 May 23:59, one search per minute
  EXPECT_EQ(Text(now), "2024/05/17 00:00");
}

TEST_F(SimulationClockTest, StartingClearsOnlyTheSimulatedState) {
  const int record = AddAppointment(table_, At(2024, 5, 16, 10, 0), JustTime);
  table_.Record(record).SentKinds = JustTime;
  sim_.SimSentKinds = {JustTime | SchDay};
  const LocalTime start = At(2024, 5, 15);
  StartSimulationClock(sim_, table_, start, At(2024, 5, 20, 23, 59));
  // Starting leaves one cleared simulated mark per table record and resets the daily-run and
  // weekly-send times to the start, while the table's own SentKinds stays as it was.
  EXPECT_EQ(sim_.SimSentKinds, std::vector<std::uint16_t>{0});
  EXPECT_EQ(table_.Record(record).SentKinds, JustTime);
  EXPECT_EQ(Text(sim_.SimNow), Text(start));
  EXPECT_EQ(Text(sim_.SimLastDailyRun), Text(start));
  EXPECT_EQ(Text(sim_.SimLastWeeklySend), Text(start));
  EXPECT_EQ(Text(sim_.SimEnd), "2024/05/20 23:59");
}

TEST_F(SimulationClockTest, ASimulatedDayListsEveryKindWithoutTouchingTheRealState) {
  AddAppointment(table_, At(2024, 5, 16, 10, 0), DayBefore | SchDay | JustTime);
  AddAppointment(table_, At(2024, 5, 16, 10, 0), JustTime);
  settings_.NoticeMask = SetTime;
  // Record 1 is still listed at 10:01 although its real mark says it was sent, and only the
  // simulated marks change.
  table_.Record(1).SentKinds = JustTime;  // the real notifier's marks do not matter here
  // Two notices due in the same minute come one minute apart, in table order.
  EXPECT_EQ(Simulate(At(2024, 5, 15), At(2024, 5, 16, 23, 59)),
            (std::vector<std::string>{"2024/05/15 09:00 4 0", "2024/05/16 08:00 64 0", "2024/05/16 08:01 64 1",
                                      "2024/05/16 09:00 2 0", "2024/05/16 10:00 1 0", "2024/05/16 10:01 1 1"}));
  EXPECT_EQ(table_.Record(0).SentKinds, 0);
  EXPECT_EQ(table_.Record(1).SentKinds, JustTime);
  // Record 0 ends with its three own methods plus the one the mask added.
  EXPECT_EQ(sim_.SimSentKinds[0], DayBefore | SchDay | JustTime | SetTime);
}

// Both appointments fall on 14 May, before the simulated start, so they are all due at once. The
// clock never advances, and each call scans from record 0 and returns the next unsent kind, which
// gives A twice before B.
TEST_F(SimulationClockTest, EachSearchStartsAtTheFirstRecord) {
  AddAppointment(table_, At(2024, 5, 14, 10, 0), DayBefore | JustTime, "A");
  AddAppointment(table_, At(2024, 5, 14, 10, 0), JustTime, "B");
  StartSimulationClock(sim_, table_, At(2024, 5, 15), At(2024, 5, 15, 23, 59));
  std::vector<std::string> subjects;
  for (DueNotice notice = FindSimulatedDueNotice(sim_, table_, settings_); notice.Index >= 0;
       notice = FindSimulatedDueNotice(sim_, table_, settings_)) {
    subjects.push_back(notice.Record.Subject + std::to_string(notice.Kind));
  }
  EXPECT_EQ(subjects, (std::vector<std::string>{"A4", "A1", "B1"}));
}

// The deleted record (index 0) is never listed. The individual record (index 1) gets its own 10:00
// notice but not the one the mask adds. The plain record (index 2) gets both.
TEST_F(SimulationClockTest, DeletedAndIndividualRecordsFollowTheirOptions) {
  settings_.NoticeMask = SchDay;
  table_.Record(AddAppointment(table_, At(2024, 5, 15, 10, 0), JustTime, "deleted")).Options = OptDeleted;
  table_.Record(AddAppointment(table_, At(2024, 5, 15, 10, 0), JustTime, "individual")).Options = OptIndividual;
  AddAppointment(table_, At(2024, 5, 15, 10, 0), JustTime, "plain");
  EXPECT_EQ(Simulate(At(2024, 5, 15), At(2024, 5, 15, 23, 59)),
            (std::vector<std::string>{"2024/05/15 09:00 2 2", "2024/05/15 10:00 1 1", "2024/05/15 10:01 1 2"}));
}

TEST_F(SimulationClockTest, AKindTakenOffDuringASimulationIsNotListedAgain) {
  // A reload while the simulator runs can change an appointment's methods.
  AddAppointment(table_, At(2024, 5, 15, 10, 0), JustTime);
  StartSimulationClock(sim_, table_, At(2024, 5, 15, 10, 0), At(2024, 5, 15, 23, 59));
  ASSERT_EQ(FindSimulatedDueNotice(sim_, table_, settings_).Kind, JustTime);
  // Changing the methods after the first notice yields the newly added kind once and then no
  // notice.
  table_.Record(0).Methods = SchDay;
  EXPECT_EQ(FindSimulatedDueNotice(sim_, table_, settings_).Kind, SchDay);
  EXPECT_EQ(FindSimulatedDueNotice(sim_, table_, settings_).Index, -1);
}

}  // namespace
}  // namespace yosmera
