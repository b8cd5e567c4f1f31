// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The appointments of a period as a title and one line per appointment, for the summary mails,
// the report and quick display windows and the simulator.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "schedule/Calendar.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

enum class Period : std::int32_t {
  ThisWeek = 1,  // the Sunday-to-Saturday week of the base day
  NextWeek = 2,  // the week after it
  Yesterday = 3,
  Today = 4,
  Tomorrow = 5,
  DayAfterTomorrow = 6,  // also any value outside 1..6
};

struct PeriodListing {
  std::string PeriodTitle;                // such as "今週の予定(2024/05/12-2024/05/18)"; 255 units at most
  std::string ListingText;                // one line per appointment; 25599 units at most
  std::vector<std::int32_t> ListedIndex;  // record indices of every listed appointment, in order
};

// Lists the period around `base` (normally the current local time; the simulator passes its
// simulated time). The week periods count from the base time's own weekday field, so it must agree
// with its date. The title names the period; text and indices are those of ListDayRange.
PeriodListing BuildPeriodListing(const ScheduleTable& table, const LocalTime& base, Period period);

// Lists the appointments that start on the days first..last (DayNumbers, both included), deleted
// ones left out, in start order (of equal starts, the later table entry first): one line
// "MM/DD(曜) hh:mm-hh:mm subject" each (the end "xx:xx" when there is none), joined by "\n" with
// none after the last, cut to 25599 units. The title stays empty.
PeriodListing ListDayRange(const ScheduleTable& table, DayNumber first, DayNumber last);

}  // namespace yosmera
