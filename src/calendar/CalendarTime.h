// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Times of a calendar as the computer's local wall-clock time, which is all a schedule record
// knows: a time with a zone (TZID or UTC) is converted, a floating time is taken as local, and a
// date is that day from 00:00.
#include <libical/ical.h>

#include <ctime>
#include <optional>

#include "platform/Clock.h"
#include "schedule/Calendar.h"

namespace yosmera {

struct LocalMoment {
  LocalTime local;  // second 0
  std::time_t instant = 0;
  bool wholeDay = false;  // a date without a time of day
};

// The property's time with the zone its TZID names: the calendar's own VTIMEZONE of that name,
// else the system's zone of that name. A TZID that names no zone leaves the time floating.
icaltimetype WithZone(icalproperty* property, icaltimetype value);

// Nothing for a missing or malformed time, such as 02/30 or 25:00.
std::optional<LocalMoment> ToLocalMoment(const icaltimetype& time);

// The same moment in the terms of `like` (its zone, floating, or a date), as libical's recurrence
// iterator wants its start.
icaltimetype InTermsOf(const LocalMoment& moment, const icaltimetype& like);

std::time_t InstantOfLocal(const LocalTime& local);
LocalTime LocalOfInstant(std::time_t instant);
// The date and time of a minute stamp from 1900 on, the weekday included.
LocalTime LocalOfStamp(const Calendar& calendar, MinuteStamp stamp);

}  // namespace yosmera
