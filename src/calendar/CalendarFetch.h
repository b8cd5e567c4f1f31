// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Calendars on a server, named by an http:// or https:// address: a CalDAV calendar collection,
// asked with a REPORT calendar-query for the window, or else an iCalendar feed, fetched whole. A
// fetch that fails says why and gives no text, so the table is never emptied by a failure.
#include <optional>
#include <string>
#include <string_view>

#include "calendar/CalendarFetchMemo.h"
#include "calendar/CalendarHttp.h"
#include "calendar/ScheduleWindow.h"
#include "schedule/Calendar.h"

namespace yosmera {

struct FetchedCalendar {
  std::optional<std::string> failure;  // why there is no calendar, in the user's words
  std::string text;                    // iCalendar; from a collection its objects one after another
  bool unchanged = false;              // the feed has not changed since the memo's text, which `text` is
};

// A password is sent only over https, or over http to this computer's loopback address; an
// address that holds a user name or password of its own is refused (they belong in the settings
// and the keyring, not in a text that the log shows).
FetchedCalendar FetchCalendar(const CalendarServer& server, const Calendar& calendar, const ScheduleWindow& window,
                              CalendarFetchMemo& memo);

}  // namespace yosmera
