// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/DueSearch.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "DueSearchTestSupport.h"
#include "schedule/SendState.h"
#include "support/FakeClock.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::AddAppointment;
using test::Appointment;
using test::At;

// Every notice kind; each kind is its own bit, so masks combine with | and a kind is cleared with
// & ~.
constexpr std::uint16_t kAllKinds = JustTime | SchDay | DayBefore | RecordSetDay | RecordSetTime | SetDay | SetTime;

// Steps through a fake clock so that day, month and year borrow correctly; a negative count moves
// forward, which the 30-day check below uses.
LocalTime MinutesBefore(const LocalTime& t, int minutes) {
  test::FakeClock clock(t.year + 1900, t.month + 1, t.monthDay, t.hour, t.minute);
  clock.AdvanceMinutes(-minutes);
  return clock.Now();
}

class DueSearchTest : public ::testing::Test {
 protected:
  // One search a minute from `from` to `to`; each notice as "time kind index".
  std::vector<std::string> SearchEveryMinute(const LocalTime& from, const LocalTime& to) {
    std::vector<std::string> found;
    clock_.Set(from.year + 1900, from.month + 1, from.monthDay, from.hour, from.minute);
    const MinuteStamp end = ToMinuteStamp(table_.Calendar(), to);
    // The end minute is included, and times are compared as minute stamps.
    while (ToMinuteStamp(table_.Calendar(), clock_.Now()) <= end) {
      const DueNotice notice = Find();
      // An Index of -1 means the search found nothing due.
      if (notice.Index >= 0) {
        found.push_back(test::NoticeText(clock_.Now(), notice));
      }
      clock_.AdvanceMinutes(1);
    }
    return found;
  }

  test::FakeClock clock_{2024, 5, 15, 10, 0};  // a Wednesday
  ScheduleTable table_{clock_};
  DueSettings settings_;  // daily time 09:00, SetDay 1 day, SetTime 120 minutes, no kinds for all
  // Keeps DueCursor, the record a search starts from, from one search to the next.
  DueSearch search_;

  DueNotice Find() { return search_.FindDueNotice(table_, settings_, clock_); }
};

// One notice kind on one appointment: the record's own lead days and minutes, the settings' day
// and minute counts, and the moment the kind first falls due.
struct MomentCase {
  const char* name;
  NoticeKind kind;
  LocalTime start;
  int leadDays;
  int leadMinutes;
  int setDayCount;
  int setTimeCount;
  LocalTime due;
};

// Traces: SchDay with an 08:00 start is before the 09:00 daily time, so it moves to the day before
// at 09:00; DayBefore is the previous day's 09:00 for both a late and a midnight start;
// RecordSetTime of 90 minutes before 00:30 is 23:00 the day before; SetTime of 120 minutes before
// 10:00 is 08:00.
TEST_F(DueSearchTest, EachKindFallsDueAtItsMomentAndStaysDue) {
  const MomentCase cases[] = {
      {"at the start", JustTime, At(2024, 5, 20, 10, 0), 0, 0, 1, 120, At(2024, 5, 20, 10, 0)},
      {"on the day", SchDay, At(2024, 5, 20, 10, 0), 0, 0, 1, 120, At(2024, 5, 20, 9, 0)},
      {"on the day, at the daily time", SchDay, At(2024, 5, 20, 9, 0), 0, 0, 1, 120, At(2024, 5, 20, 9, 0)},
      {"on the day, start before the daily time", SchDay, At(2024, 5, 20, 8, 0), 0, 0, 1, 120, At(2024, 5, 19, 9, 0)},
      {"on the day, start before the daily time on 1 March", SchDay, At(2024, 3, 1, 8, 59), 0, 0, 1, 120,
       At(2024, 2, 29, 9, 0)},
      {"the day before", DayBefore, At(2024, 5, 20, 23, 0), 0, 0, 1, 120, At(2024, 5, 19, 9, 0)},
      {"the day before, early start", DayBefore, At(2024, 5, 20, 0, 0), 0, 0, 1, 120, At(2024, 5, 19, 9, 0)},
      {"own days before", RecordSetDay, At(2024, 5, 20, 10, 0), 3, 0, 1, 120, At(2024, 5, 17, 9, 0)},
      {"own days before, across a year", RecordSetDay, At(2025, 1, 2, 10, 0), 5, 0, 1, 120, At(2024, 12, 28, 9, 0)},
      {"own minutes before", RecordSetTime, At(2024, 5, 20, 10, 0), 0, 30, 1, 120, At(2024, 5, 20, 9, 30)},
      {"1440 minutes before midnight", RecordSetTime, At(2024, 5, 20, 0, 0), 0, 1440, 1, 120, At(2024, 5, 19, 0, 0)},
      {"90 minutes before 00:30", RecordSetTime, At(2024, 5, 20, 0, 30), 0, 90, 1, 120, At(2024, 5, 19, 23, 0)},
      {"settings' days before", SetDay, At(2024, 5, 20, 10, 0), 0, 0, 2, 120, At(2024, 5, 18, 9, 0)},
      {"settings' minutes before", SetTime, At(2024, 5, 20, 10, 0), 0, 0, 1, 120, At(2024, 5, 20, 8, 0)},
      {"settings' minutes before midnight", SetTime, At(2024, 5, 20, 0, 30), 0, 0, 1, 45, At(2024, 5, 19, 23, 45)},
  };
  for (const MomentCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduleRecord record = Appointment(table_.Calendar(), c.start, 0);
    record.LeadDays = c.leadDays;
    record.LeadMinutes = c.leadMinutes;
    DueSettings settings;
    settings.SendSetDayCount = c.setDayCount;
    settings.SendSetTimeCount = c.setTimeCount;
    // One minute before its moment a kind is not due, and DueKindFor returns 0 for none.
    EXPECT_EQ(DueKindFor(table_, c.kind, settings, record, MinutesBefore(c.due, 1)), 0);
    EXPECT_EQ(DueKindFor(table_, c.kind, settings, record, c.due), c.kind);
    // No upper bound: a moment missed long ago, even after the start, is still due.
    EXPECT_EQ(DueKindFor(table_, c.kind, settings, record, MinutesBefore(c.due, -30 * 1440)), c.kind);
  }
}

// With the daily time at 06:00 the on-the-day notice stays on the start's own day at 06:00, and
// the day-before notice falls at 06:00 the day before.
TEST_F(DueSearchTest, TheDailyTimeOfTheSettingsMovesTheDayKinds) {
  const ScheduleRecord record = Appointment(table_.Calendar(), At(2024, 5, 20, 7, 0), 0);
  DueSettings settings;
  settings.DailyTime = 6 * 60;  // the start at 07:00 is no longer before the daily time
  EXPECT_EQ(DueKindFor(table_, SchDay, settings, record, At(2024, 5, 20, 5, 59)), 0);
  EXPECT_EQ(DueKindFor(table_, SchDay, settings, record, At(2024, 5, 20, 6, 0)), SchDay);
  EXPECT_EQ(DueKindFor(table_, DayBefore, settings, record, At(2024, 5, 19, 6, 0)), DayBefore);
}

TEST_F(DueSearchTest, PassedKindsComeInTheCheckOrder) {
  ScheduleRecord record = Appointment(table_.Calendar(), At(2024, 5, 20, 10, 0), 0);
  record.LeadDays = 2;
  record.LeadMinutes = 30;
  std::uint16_t candidates = kAllKinds;
  std::vector<int> order;
  // 2024/05/21 is after every moment, so all kinds are due; each kind found is taken off the
  // candidates until a 0 ends the loop, which lays bare the fixed check order, day kinds first,
  // not the order of the moments (RecordSetTime's 09:30 comes after JustTime's 10:00).
  while (const NoticeKind kind = DueKindFor(table_, candidates, settings_, record, At(2024, 5, 21))) {
    order.push_back(kind);
    candidates = static_cast<std::uint16_t>(candidates & ~kind);
  }
  EXPECT_EQ(order, (std::vector<int>{RecordSetDay, SetDay, DayBefore, SchDay, JustTime, RecordSetTime, SetTime}));
}

TEST_F(DueSearchTest, AKindLaterInTheOrderWinsWhileTheEarlierIsNotYetDue) {
  const ScheduleRecord record = Appointment(table_.Calendar(), At(2024, 5, 20, 10, 0), 0);
  // At 08:00 only SetTime (10:00 less 120 minutes) is due, so it is returned though JustTime comes
  // first in the order; at 10:00 both are due and JustTime wins.
  EXPECT_EQ(DueKindFor(table_, JustTime | SetTime, settings_, record, At(2024, 5, 20, 8, 0)), SetTime);
  EXPECT_EQ(DueKindFor(table_, JustTime | SetTime, settings_, record, At(2024, 5, 20, 10, 0)), JustTime);
  // With no candidates the result is 0 at any time.
  EXPECT_EQ(DueKindFor(table_, 0, settings_, record, At(2030, 1, 1)), 0);
}

TEST_F(DueSearchTest, LeadCountsAtTheEndsOfTheirRangeNeitherWrapNorOverflow) {
  // Lead counts come from the schedule file as they stand.
  ScheduleRecord record = Appointment(table_.Calendar(), At(2024, 5, 20, 10, 0), 0);
  record.LeadDays = std::numeric_limits<std::int32_t>::max();
  record.LeadMinutes = std::numeric_limits<std::int32_t>::min();
  // INT32_MAX lead days put the moment before any date, so it is due even in 1990; INT32_MIN lead
  // minutes put it after any date, so it is not due at 2099/12/31 23:59. The next pair swaps the
  // signs.
  EXPECT_EQ(DueKindFor(table_, RecordSetDay, settings_, record, At(1990, 1, 1)), RecordSetDay);
  EXPECT_EQ(DueKindFor(table_, RecordSetTime, settings_, record, At(2099, 12, 31, 23, 59)), 0);
  record.LeadDays = std::numeric_limits<std::int32_t>::min();
  record.LeadMinutes = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(DueKindFor(table_, RecordSetDay, settings_, record, At(2099, 12, 31, 23, 59)), 0);
  EXPECT_EQ(DueKindFor(table_, RecordSetTime, settings_, record, At(1990, 1, 1)), RecordSetTime);
}

TEST(CandidateKinds, FollowOptionsSentWordAndSettings) {
  struct Case {
    const char* name;
    std::uint16_t methods;
    std::uint16_t options;
    std::uint16_t sent;
    std::uint16_t mask;
    std::uint16_t expected;
  };
  // The cases fit this rule: the record's own methods, plus the settings' mask unless
  // OptIndividual is set, less the kinds already sent; OptDeleted, or a sent word equal to
  // kNothingMoreToSend, gives no candidates at all.
  const Case cases[] = {
      {"own methods", JustTime | DayBefore, 0, 0, 0, JustTime | DayBefore},
      {"plus the settings' kinds", JustTime, 0, 0, SetTime | SchDay, JustTime | SetTime | SchDay},
      {"less what was sent", JustTime | DayBefore, 0, DayBefore, SetTime, JustTime | SetTime},
      {"individual: the settings' kinds do not apply", JustTime, OptIndividual, 0, SetTime | SchDay, JustTime},
      {"individual without own methods", 0, OptIndividual, 0, kAllKinds, 0},
      {"deleted", JustTime, OptDeleted, 0, SetTime, 0},
      {"nothing more to send", JustTime, 0, kNothingMoreToSend, SetTime, 0},
      {"other option bits change nothing", JustTime, LoadMark | 0x0100, 0, SetDay, JustTime | SetDay},
      {"everything sent", JustTime, 0, JustTime | SetDay, SetDay, 0},
  };
  for (const Case& c : cases) {
    ScheduleRecord record;
    record.Methods = c.methods;
    record.Options = c.options;
    EXPECT_EQ(CandidateKinds(record, c.sent, c.mask), c.expected) << c.name;
  }
}

TEST_F(DueSearchTest, AReminderDayGivesEachKindAtItsMinute) {
  ScheduleRecord& record = table_.RecordToChange(
      AddAppointment(table_, At(2024, 5, 15, 10, 0), DayBefore | SchDay | JustTime | RecordSetTime));
  record.LeadMinutes = 30;
  // The record is not individual, so SetTime from the settings applies to it as well.
  settings_.NoticeMask = SetTime;
  // Moments: DayBefore at 05/14 09:00, SetTime at 10:00 less 120 = 08:00, SchDay at 09:00,
  // RecordSetTime at 10:00 less 30 = 09:30, JustTime at 10:00; each is found once, at its minute,
  // because a hit marks it sent.
  EXPECT_EQ(SearchEveryMinute(At(2024, 5, 14, 0, 0), At(2024, 5, 15, 12, 0)),
            (std::vector<std::string>{"2024/05/14 09:00 4 0", "2024/05/15 08:00 64 0", "2024/05/15 09:00 2 0",
                                      "2024/05/15 09:30 16 0", "2024/05/15 10:00 1 0"}));
  EXPECT_EQ(table_.Record(0).SentKinds, DayBefore | SchDay | JustTime | RecordSetTime | SetTime);
}

TEST_F(DueSearchTest, AfterDaysOffThePassedKindsComeOnePerSearchInOrder) {
  AddAppointment(table_, At(2024, 5, 13, 10, 0),
                 DayBefore | SchDay | JustTime);  // Monday; the program was off since Friday
  clock_.Set(2024, 5, 15, 10, 0);
  std::vector<int> kinds;
  // By 05/15 10:00 all three kinds have passed, but each search returns only one of them, in the
  // check order, and marks it.
  for (int search = 0; search < 4; ++search) kinds.push_back(Find().Kind);
  EXPECT_EQ(kinds, (std::vector<int>{DayBefore, SchDay, JustTime, 0}));
}

TEST_F(DueSearchTest, TheCursorRotatesSoOtherRecordsComeInBetween) {
  AddAppointment(table_, At(2024, 5, 14, 10, 0), DayBefore | JustTime, "A");
  AddAppointment(table_, At(2030, 1, 1, 10, 0), JustTime, "not yet");
  AddAppointment(table_, At(2024, 5, 14, 11, 0), DayBefore | JustTime, "B");
  std::vector<std::pair<int, int>> found;
  std::vector<int> cursors;
  // Trace: search 1 starts at cursor 0, hits record 0 and moves the cursor to 1; search 2 passes
  // record 1, not due until 2030, hits record 2 and wraps the cursor to 0; searches 3 and 4 repeat
  // this for JustTime; search 5 finds nothing.
  for (int search = 0; search < 5; ++search) {
    const DueNotice notice = Find();
    found.emplace_back(notice.Index, notice.Kind);
    cursors.push_back(search_.DueCursor);
  }
  EXPECT_EQ(found,
            (std::vector<std::pair<int, int>>{{0, DayBefore}, {2, DayBefore}, {0, JustTime}, {2, JustTime}, {-1, 0}}));
  // After a hit the next search starts after it; a search without a hit leaves the cursor.
  EXPECT_EQ(cursors, (std::vector<int>{1, 0, 1, 0, 0}));
}

TEST_F(DueSearchTest, ASearchWithoutHitLeavesTheCursorWhereItWas) {
  // Both records are due only in 2030, so no search today can hit.
  AddAppointment(table_, At(2030, 1, 1, 10, 0), JustTime);
  AddAppointment(table_, At(2030, 1, 2, 10, 0), JustTime);
  search_.DueCursor = 1;
  EXPECT_EQ(Find().Index, -1);
  EXPECT_EQ(search_.DueCursor, 1);
}

TEST_F(DueSearchTest, ACursorBeyondAShrunkTableStartsAgainAtTheFirstRecord) {
  AddAppointment(table_, At(2024, 5, 14, 10, 0), JustTime, "A");
  AddAppointment(table_, At(2024, 5, 14, 11, 0), JustTime, "B");
  // 7 is past both records, so the search starts again at record 0, and the hit there moves the
  // cursor to 1.
  search_.DueCursor = 7;
  const DueNotice notice = Find();
  EXPECT_EQ(notice.Index, 0);
  EXPECT_EQ(search_.DueCursor, 1);
}

TEST_F(DueSearchTest, AnEmptyTableHasNothingDue) {
  const DueNotice notice = Find();
  EXPECT_EQ(notice.Index, -1);
  // With no records the cursor stays at 0.
  EXPECT_EQ(search_.DueCursor, 0);
}

TEST_F(DueSearchTest, DeletedFinishedAndIndividualRecordsFollowTheirOptions) {
  settings_.NoticeMask = SetTime;
  table_.RecordToChange(AddAppointment(table_, At(2024, 5, 14, 10, 0), JustTime, "deleted")).Options = OptDeleted;
  table_.RecordToChange(AddAppointment(table_, At(2024, 5, 14, 10, 0), JustTime, "finished")).SentKinds =
      kNothingMoreToSend;
  table_.RecordToChange(AddAppointment(table_, At(2024, 5, 14, 10, 0), JustTime, "individual")).Options = OptIndividual;
  AddAppointment(table_, At(2024, 5, 14, 10, 0), 0, "settings only");
  std::vector<std::pair<std::string, int>> found;
  for (DueNotice notice = Find(); notice.Index >= 0; notice = Find()) {
    found.emplace_back(notice.Record.Subject, notice.Kind);
  }
  // The deleted record gives nothing, the finished one gives nothing and keeps its sent word, the
  // individual one gives only its own JustTime, and the one with no methods gets SetTime from the
  // settings.
  EXPECT_EQ(found, (std::vector<std::pair<std::string, int>>{{"individual", JustTime}, {"settings only", SetTime}}));
  EXPECT_EQ(table_.Record(1).SentKinds, kNothingMoreToSend);
}

TEST_F(DueSearchTest, TheNoticeCarriesTheRecordAsItWasBeforeTheMark) {
  ScheduleRecord& record =
      table_.RecordToChange(AddAppointment(table_, At(2024, 5, 14, 10, 0), DayBefore | JustTime, "会議"));
  record.SentKinds = DayBefore;
  record.To = "a@example.com";
  // The notice's record is the table record as it was before the hit was added, so its SentKinds
  // still lacks JustTime while the table's has it.
  const DueNotice notice = Find();
  EXPECT_EQ(notice.Index, 0);
  EXPECT_EQ(notice.Kind, JustTime);
  EXPECT_EQ(notice.Record.SentKinds, DayBefore);
  EXPECT_EQ(notice.Record.Subject, "会議");
  EXPECT_EQ(notice.Record.To, "a@example.com");
  EXPECT_EQ(table_.Record(0).SentKinds, DayBefore | JustTime);
}

// The caller records the reminder's mail as under way before the mark reaches the disk, so the
// search leaves the flag file alone.
TEST_F(DueSearchTest, AHitIsMarkedInMemoryOnly) {
  test::TempFolder folder;
  test::MemorySettingsStore store;
  AddAppointment(table_, At(2030, 1, 1, 10, 0), JustTime);
  AddAppointment(table_, At(2024, 5, 14, 10, 0), DayBefore | JustTime);
  SendStateFiles files(folder.Path());
  // The flag files are written before the search, with nothing yet marked.
  ASSERT_TRUE(files.SaveSendState(table_, store).Ok());
  ASSERT_EQ(Find().Kind, DayBefore);
  EXPECT_EQ(table_.Record(1).SentKinds, DayBefore);
  EXPECT_EQ(Find().Kind, JustTime) << "the mark in memory holds the next search off the first kind";

  // Restoring from the files shows the search left them unchanged: record 1 has no sent kinds
  // there.
  ScheduleTable restored(clock_);
  ASSERT_EQ(SendStateFiles(folder.Path()).RestoreSendState(restored), RestoreOutcome::Restored);
  ASSERT_EQ(restored.Count(), 2);
  EXPECT_EQ(restored.Record(1).SentKinds, 0);
}

}  // namespace
}  // namespace yosmera
