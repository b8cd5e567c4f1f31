// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The schedule source a name stands for: an http:// or https:// address is a calendar on a server
// (a feed or a CalDAV collection), a name ending in ".ics" an iCalendar file, anything else a
// schedule file (CSV). Every load of the programs goes through here.
#include <memory>
#include <optional>
#include <string>

#include "calendar/CalendarFetch.h"
#include "calendar/ScheduleWindow.h"
#include "platform/Clock.h"
#include "schedule/ScheduleSource.h"

namespace yosmera {

struct ScheduleSourceOptions {
  std::optional<LocalTime> dropBefore;  // PastDataCancel 1: what starts before this minute is left out
  ScheduleWindow window;                // the stretch of a calendar that is taken in
  std::string user;                     // a calendar server's login; empty: none
  std::string password;
  std::string caFile;  // certificates to trust instead of the system's; empty: the system's
};

// What the loads of a calendar on a server keep from one to the next, so that an unchanged feed is
// neither fetched whole nor read again while the window stays where it was.
struct ServerCalendarMemo {
  CalendarFetchMemo fetch;
  std::optional<ScheduleWindow> loadedWindow;  // of the last load of the fetched text; none after any other load
};

std::unique_ptr<ScheduleSource> OpenScheduleSource(const std::string& name, const ScheduleSourceOptions& options,
                                                   ServerCalendarMemo& memo);

// The name as the log shows it: a file's path, or a server's address as AddressForLog shows it.
std::string ScheduleNameForLog(const std::string& name);

// LoadSchedule of the source the name stands for.
LoadResult LoadScheduleFile(const std::string& name, ScheduleTable& table, LoadMode mode,
                            const ScheduleSourceOptions& options, ServerCalendarMemo& memo);

}  // namespace yosmera
