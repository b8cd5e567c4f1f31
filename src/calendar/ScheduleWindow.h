// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stretch of a calendar the schedule takes in: what starts from Sunday 00:00 of the current
// week, the first moment the daily processing keeps, to the end of the day a number of days
// ahead. A calendar names appointments for years; the table holds a thousand.
#include "platform/Clock.h"
#include "schedule/Calendar.h"

namespace yosmera {

struct ScheduleWindow {
  MinuteStamp first = 0;  // Sunday 00:00 of the current week
  MinuteStamp end = 0;    // 00:00 of the day after the last day; not in the window

  bool Contains(MinuteStamp stamp) const { return stamp >= first && stamp < end; }
  bool operator==(const ScheduleWindow&) const = default;
};

// From this week's Sunday through the day `lookAheadDays` after today (today when it is 0 or less).
ScheduleWindow MakeScheduleWindow(const Calendar& calendar, const LocalTime& today, int lookAheadDays);

}  // namespace yosmera
