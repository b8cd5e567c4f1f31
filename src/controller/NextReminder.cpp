// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/NextReminder.h"

#include <algorithm>

#include "common/FormatText.h"
#include "common/Utf16Text.h"
#include "schedule/Calendar.h"
#include "schedule/DueSearch.h"
#include "settings/NoticeKinds.h"

namespace yosmera {

std::string NextReminderLabel(const ScheduleTable& table, const NoticeSettings& notice,
                              const std::vector<ReminderRetry>& retries, const LocalTime& now) {
  // The same derivation the run loop's search uses, so the moment shown here matches the moment
  // the search will pick.
  const DueSettings settings = DueSettingsFrom(notice);
  std::int64_t earliest = kNeverDue;
  const ScheduleRecord* next = nullptr;
  for (int k = 0; k < table.Count(); ++k) {
    const ScheduleRecord& r = table.Record(k);
    // A record's due moment is the earliest among the kinds it has not yet sent; a listed retry
    // with the same appointment key brings it earlier, whatever the retry's kind.
    std::int64_t due = EarliestDueMoment(r, CandidateKinds(r, r.SentKinds, settings.NoticeMask), settings);
    for (const ReminderRetry& retry : retries) {
      if (retry.appointment == AppointmentKey(r)) due = std::min<std::int64_t>(due, retry.due);
    }
    // Strictly less keeps the first of records that tie.
    if (due < earliest) {
      earliest = due;
      next = &r;
    }
  }
  if (!next) return {};
  // An overdue moment is shown as now; the stamp then splits into day and minute, so stamp 2000
  // gives day 1 and minute 560, shown as 09:20.
  const std::int64_t stamp = std::max<std::int64_t>(earliest, ToMinuteStamp(table.Calendar(), now));
  CalendarDate date;
  if (!FromDayNumber(table.Calendar(), static_cast<DayNumber>(stamp / kMinutesPerDay), date)) return {};
  const int minute = static_cast<int>(stamp % kMinutesPerDay);
  return FormatText(kBodyCapacity, "%02d/%02d %02d:%02d %s", date.month, date.day, minute / 60, minute % 60,
                    next->Subject.c_str());
}

}  // namespace yosmera
