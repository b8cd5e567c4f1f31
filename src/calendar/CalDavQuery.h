// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CalDAV calendar-query (RFC 4791) for the schedule's window, and the calendar objects of the
// server's multistatus answer.
#include <optional>
#include <string>
#include <string_view>

#include "calendar/ScheduleWindow.h"
#include "schedule/Calendar.h"

namespace yosmera {

// The REPORT body asking for every event with an instance in the window, a day more on each side
// since the server compares in UTC; the reader takes the window exactly.
std::string CalendarQueryBody(const Calendar& calendar, const ScheduleWindow& window);

// The calendar objects of the answer, one VCALENDAR after another (an empty one when there are
// none); nothing when the answer is not a DAV multistatus. A document type declaration is refused,
// so that no entity of the server's is expanded.
std::optional<std::string> CalendarObjectsOf(std::string_view multistatus);

}  // namespace yosmera
