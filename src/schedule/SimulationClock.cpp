/*
 * Drives a simulated clock minute by minute over a schedule table. StartSimulationClock sets the
 * span and clears each record's sent kinds; after it, each minute is searched with
 * FindSimulatedDueNotice and left with AdvanceSimulationClock, and the sent-kind bits keep a
 * reminder from being reported twice in a run.
 */
#include "schedule/SimulationClock.h"

#include "schedule/Calendar.h"

namespace yosmera {

void StartSimulationClock(ScheduleTable& table, const LocalTime& start, const LocalTime& end) {
  table.SimNow = start;
  table.SimEnd = end;
  table.SimLastDailyRun = start;
  table.SimLastWeeklySend = start;
  for (int i = 0; i < table.Count(); ++i) table.Record(i).SimSentKinds = 0;
  table.SimCursor = 0;
}

int AdvanceSimulationClock(ScheduleTable& table, LocalTime& now) {
  LocalTime& t = table.SimNow;
  bool dayChanged = false;
  if (++t.minute == 60) {
    t.minute = 0;
    if (++t.hour == 24) {
      t.hour = 0;
      dayChanged = true;
      t.weekday = (t.weekday + 1) % 7;
      // Month counts from 0 and year from 1900: 23:59 on the 31st of month 11 rolls to the 1st of
      // month 0 of the next year.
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
  // Returns -1 once the day passes the end day, and now is updated even then.
  if (ToDayNumber(table.Calendar(), t) > ToDayNumber(table.Calendar(), table.SimEnd)) return -1;
  return dayChanged ? 1 : 0;
}

DueNotice FindSimulatedDueNotice(ScheduleTable& table, const DueSettings& settings) {
  DueNotice notice;
  for (int i = table.SimCursor; i < table.Count(); ++i) {
    ScheduleRecord& record = table.Record(i);
    const NoticeKind kind = DueKindFor(table, CandidateKinds(record, record.SimSentKinds, settings.NoticeMask),
                                       settings, record, table.SimNow);
    if (kind == 0) continue;
    notice = DueNotice{i, record, kind};
    // Marks this kind as sent so later searches in this run skip it.
    record.SimSentKinds = static_cast<std::uint16_t>(record.SimSentKinds | kind);
    break;
  }
  table.SimCursor = 0;
  return notice;
}

}  // namespace yosmera
