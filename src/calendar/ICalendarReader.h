// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads an iCalendar text (RFC 5545) as schedule records: each occurrence of a VEVENT that starts
// in the window becomes the record that the equivalent line of a schedule CSV file would give.
// The mapping is written down in the README.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/ScheduleWindow.h"
#include "platform/Clock.h"
#include "schedule/Calendar.h"
#include "schedule/ScheduleRecord.h"

namespace yosmera {

// A calendar file or feed larger than this is refused before it is read.
inline constexpr std::size_t kMaxCalendarBytes = 10 * 1024 * 1024;

// What the marks of a body ("<$BODY=...>", "<$FILE=...>") do in a reminder. A calendar from a
// server is written by others, who must not have the reminder include or attach the user's files.
enum class BodyMarks {
  Follow,  // kept as they stand, as in a schedule file
  Disarm,  // "<$" becomes "<＄", which no mark starts with
};

struct ICalendarReadOptions {
  ScheduleWindow window;
  std::optional<LocalTime> dropBefore;  // PastDataCancel 1: what starts before this minute is left out
  BodyMarks bodyMarks = BodyMarks::Follow;
};

struct ICalendarRecords {
  std::optional<std::string> failure;   // why the text is not a calendar; nothing else is set then
  std::vector<ScheduleRecord> records;  // at most kMaxSchedules, in order of start
  std::vector<std::string> logLines;    // for the event log, as they stand
};

ICalendarRecords ReadICalendarRecords(std::string_view text, const Calendar& calendar,
                                      const ICalendarReadOptions& options);

// The same for a file: only a regular file is opened, without blocking, and one larger than
// kMaxCalendarBytes is refused.
ICalendarRecords ReadICalendarFile(const std::string& path, const Calendar& calendar,
                                   const ICalendarReadOptions& options);

}  // namespace yosmera
