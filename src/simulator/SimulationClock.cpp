// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/SimulationClock.h"

#include <algorithm>

#include "schedule/Calendar.h"

namespace yosmera {

// SimSentKinds is sized to the table's record count at start, and the cursor is forgotten because
// every sent mark has just been reset to 0.
void StartSimulationClock(SimulationState& state, const ScheduleTable& table, const LocalTime& start,
                          const LocalTime& end) {
  state.SimNow = start;
  state.SimEnd = end;
  state.SimLastDailyRun = start;
  state.SimLastWeeklySend = start;
  state.SimSentKinds.assign(static_cast<std::size_t>(table.Count()), 0);
  state.SimIndex.Forget();
}

ClockStep AdvanceSimulationClock(SimulationState& state, const Calendar& calendar, LocalTime& now) {
  LocalTime& t = state.SimNow;
  bool dayChanged = false;
  // Carries upward, e.g. 2007/02/28 23:59 (year 107, month 1): minute 60 becomes 0, hour 24
  // becomes 0, day 29 exceeds February's length in a common year, so it becomes March 1; weekday
  // stays in 0..6 only if start carried a valid one.
  if (++t.minute == 60) {
    t.minute = 0;
    if (++t.hour == 24) {
      t.hour = 0;
      dayChanged = true;
      t.weekday = (t.weekday + 1) % 7;
      if (++t.monthDay > kMonthLength[IsLeapYear(1900 + t.year)][t.month]) {
        t.monthDay = 1;
        if (++t.month > 11) {
          t.month = 0;
          ++t.year;
        }
      }
    }
  }
  now = t;
  // Days are compared, not minutes, so 23:59 of the end day still runs, and the first minute of
  // the next day ends it; `now` already holds that minute.
  if (ToDayNumber(calendar, t) > ToDayNumber(calendar, state.SimEnd)) return ClockStep::Over;
  return dayChanged ? ClockStep::NewDay : ClockStep::SameDay;
}

DueNotice FindSimulatedDueNotice(SimulationState& state, const ScheduleTable& table, const DueSettings& settings) {
  DueNotice notice;
  // A load while the simulation runs can change the table; records it did not start with are skipped.
  const int count = std::min(table.Count(), static_cast<int>(state.SimSentKinds.size()));
  // Positions past count report kNothingMoreToSend, so records added by a reload look already
  // settled to the index.
  const NextDueIndex::SentWordOf sentOf = [&state, count](int i) {
    return i < count ? state.SimSentKinds[static_cast<std::size_t>(i)] : kNothingMoreToSend;
  };
  // The index may rule out the whole minute without trying any record.
  if (state.SimIndex.NothingDueAt(table, settings, sentOf, ToMinuteStamp(table.Calendar(), state.SimNow))) {
    return notice;
  }
  for (int i = 0; i < count; ++i) {
    const ScheduleRecord& record = table.Record(i);
    std::uint16_t& sent = state.SimSentKinds[static_cast<std::size_t>(i)];
    const NoticeKind kind =
        DueKindFor(table, CandidateKinds(record, sent, settings.NoticeMask), settings, record, state.SimNow);
    // Kind 0 means nothing of this record is due at the simulated now.
    if (kind == 0) continue;
    notice = DueNotice{i, record, kind};
    // The mark is set before Marked so the index sees it through sentOf; the break allows one
    // notice per minute, and a second due record waits for a later minute.
    sent = static_cast<std::uint16_t>(sent | kind);
    state.SimIndex.Marked(table, settings, sentOf, i);
    break;
  }
  return notice;
}

}  // namespace yosmera
