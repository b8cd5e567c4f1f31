// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An event's alarms as the record's own reminders. A trigger relative to the start maps to a kind:
// 0 at the start; whole days before (a duration of days or weeks only, which keeps the event's
// time of day) the day before or N days before; any other time before, N minutes before. An
// e-mail alarm's attendees are the record's own recipients.
#include <libical/ical.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/AttendeeAddress.h"

namespace yosmera {

struct EventReminders {
  std::uint16_t methods = 0;  // NoticeKind bits
  std::int32_t leadDays = 0;
  std::int32_t leadMinutes = 0;
  std::array<std::vector<std::string>, 3> recipients;  // by RecipientField, each entry once
  // An alarm that cannot be a reminder was left out: relative to the end, at a fixed time, after
  // the start, or a second N days or N minutes before with another N.
  bool alarmSkipped = false;
};

EventReminders ReadEventReminders(icalcomponent* event);

}  // namespace yosmera
