// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Calendars on a server, named by an http:// or https:// address: a CalDAV calendar collection,
// asked with a REPORT calendar-query for the window, or else an iCalendar feed, fetched whole. A
// fetch that fails says why and gives no text, so the table is never emptied by a failure.
#include <optional>
#include <string>
#include <string_view>

#include "calendar/CalendarHttp.h"
#include "calendar/ScheduleWindow.h"
#include "schedule/Calendar.h"

namespace yosmera {

// What a fetch learnt about an address, for the next fetch of it; kept by the caller.
struct CalendarFetchMemo {
  enum class Kind { Unknown, Collection, Feed };
  std::string url;
  Kind kind = Kind::Unknown;
  std::string etag;  // a feed's, for the text below
  std::string text;
};

struct FetchedCalendar {
  std::optional<std::string> failure;  // why there is no calendar, in the user's words
  std::string text;                    // iCalendar; from a collection its objects one after another
  bool unchanged = false;              // the feed has not changed since the memo's text, which `text` is
};

// True for an address of a calendar on a server rather than a file name.
bool IsCalendarAddress(std::string_view scheduleFile);

// The address as the log shows it: the scheme, host and port, and "/…" for the rest. A feed's path
// or query often holds a secret token, and a user name or password has no place in a log.
std::string AddressForLog(std::string_view address);

// A password is sent only over https, or over http to this computer's loopback address; an
// address that holds a user name or password of its own is refused (they belong in the settings
// and the keyring, not in a text that the log shows).
FetchedCalendar FetchCalendar(const CalendarServer& server, const Calendar& calendar, const ScheduleWindow& window,
                              CalendarFetchMemo& memo);

}  // namespace yosmera
