// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a recurring event falls within the schedule's window.
#include <libical/ical.h>

#include <set>
#include <vector>

#include "calendar/CalendarTime.h"
#include "calendar/ScheduleWindow.h"

namespace yosmera {

struct Occurrences {
  std::vector<LocalMoment> starts;  // in time order, at most one a minute
  bool cutShort = false;            // the rule was given up before it reached the window's end
};

// A rule is followed at most this many steps, so that one that repeats every second from long ago
// cannot hold up the program.
inline constexpr int kMostRecurrenceSteps = 100000;

// The starts of `event` in the window: its own start, the instances of its RRULEs and its RDATEs,
// less its EXDATEs and the instances that other components override (`overridden`: the minute
// stamps of their RECURRENCE-IDs).
Occurrences OccurrencesInWindow(icalcomponent* event, const icaltimetype& dtstart, const Calendar& calendar,
                                const ScheduleWindow& window, const std::set<MinuteStamp>& overridden);

}  // namespace yosmera
