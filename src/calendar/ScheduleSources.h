// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The schedule source a name stands for: an http:// or https:// address is a calendar on a server
// (a feed or a CalDAV collection), a name ending in ".ics" an iCalendar file, anything else a
// schedule file (CSV). Every load and save of the programs goes through here; calendars are read
// and written by the calendar module (CalendarModule.h), loaded when the first one is.
#include <optional>
#include <string>

#include "calendar/CalendarFetchMemo.h"
#include "calendar/ScheduleWindow.h"
#include "common/WriteOutcome.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "schedule/LoadResult.h"
#include "schedule/ScheduleCommit.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

// What a program gives for its calendars.
struct CalendarSupport {
  std::string modulePath;  // the calendar module
  std::string caFile;      // certificates to trust instead of the system's; empty: the system's
};

struct ScheduleSourceOptions {
  std::optional<LocalTime> dropBefore;  // PastDataCancel 1: what starts before this minute is left out
  ScheduleWindow window;                // the stretch of a calendar that is taken in
  std::string user;                     // a calendar server's login; empty: none
  std::string password;
  CalendarSupport calendars;
};

// What the loads of a calendar on a server keep from one to the next, so that an unchanged feed is
// neither fetched whole nor read again while the window stays where it was.
struct ServerCalendarMemo {
  CalendarFetchMemo fetch;
  std::optional<ScheduleWindow> loadedWindow;  // of the last load of the fetched text; none after any other load
};

// The name as the log shows it: a file's path, or a server's address as AddressForLog shows it.
std::string ScheduleNameForLog(const std::string& name);

// LoadSchedule of the source the name stands for. A calendar when the calendar module cannot be
// loaded is Unreadable, and says so.
LoadResult LoadScheduleFile(const std::string& name, ScheduleTable& table, LoadMode mode,
                            const ScheduleSourceOptions& options, ServerCalendarMemo& memo);

// The table written to the file the name stands for: as iCalendar for a name ending in ".ics"
// (nothing when it would be too large to read back, ELIBACC when the calendar module cannot be
// loaded), else as a schedule file.
std::optional<WriteOutcome> SaveScheduleFile(const std::string& path, ScheduleTable& table, SettingsStore& store,
                                             const LocalTime& now, const CalendarSupport& calendars);

}  // namespace yosmera
