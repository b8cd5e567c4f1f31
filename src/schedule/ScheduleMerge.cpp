// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleMerge.h"

namespace yosmera {

// Start is compared field by field rather than by StartStamp, and the end fields are compared raw,
// so a record with no end time (-1, -1) matches only another record without one.
bool HasSameKey(const ScheduleRecord& a, const ScheduleRecord& b) {
  return a.Start.year == b.Start.year && a.Start.month == b.Start.month && a.Start.monthDay == b.Start.monthDay &&
         a.Start.hour == b.Start.hour && a.Start.minute == b.Start.minute && a.EndHour == b.EndHour &&
         a.EndMinute == b.EndMinute && a.Subject == b.Subject;
}

void TakeContent(ScheduleRecord& record, const ScheduleRecord& work) {
  record.Methods = work.Methods;
  record.Options = work.Options;
  record.Body = work.Body;
  record.LeadMinutes = work.LeadMinutes;
  record.LeadDays = work.LeadDays;
  record.To = work.To;
  record.Cc = work.Cc;
  record.Bcc = work.Bcc;
}

int MergeIntoExisting(const ScheduleRecord& work, ScheduleTable& table, int n) {
  // The search stops at n or at the table's end, whichever comes first; the first match wins and
  // any later record with the same key is left unchanged.
  for (int m = 0; m < n && m < table.Count(); ++m) {
    if (!HasSameKey(table.Record(m), work)) continue;
    // RecordToChange counts as a change of the table, so its change count moves only when a match
    // is found.
    TakeContent(table.RecordToChange(m), work);
    return m;
  }
  return -1;
}

void DropUnmarked(ScheduleTable& table) {
  // Records holding LoadMark are kept with the mark still set.
  table.RemoveIf([](const ScheduleRecord& record) { return (record.Options & LoadMark) == 0; });
}

void DropBeforeThisWeek(ScheduleTable& table, const Clock& clock) {
  const LocalTime today = clock.Now();
  // Example: on a Wednesday (weekday 3) with day number D, the cut is (D - 3) * kMinutesPerDay,
  // the Sunday's midnight.
  const MinuteStamp sunday = (ToDayNumber(table.Calendar(), today) - today.weekday) * kMinutesPerDay;
  table.RemoveIf([sunday](const ScheduleRecord& record) { return record.StartStamp < sunday; });
}

}  // namespace yosmera
