// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/ScheduleWindow.h"

#include <algorithm>

namespace yosmera {

// Example: today is day 100 and a Wednesday (weekday 3), lookAheadDays 7. Then first is 97 × 1440
// and end is 108 × 1440. A negative look-ahead counts as 0, so end is the next midnight.
ScheduleWindow MakeScheduleWindow(const Calendar& calendar, const LocalTime& today, int lookAheadDays) {
  const DayNumber day = ToDayNumber(calendar, today);
  return ScheduleWindow{(day - today.weekday) * kMinutesPerDay,
                        (day + std::max(lookAheadDays, 0) + 1) * kMinutesPerDay};
}

}  // namespace yosmera
