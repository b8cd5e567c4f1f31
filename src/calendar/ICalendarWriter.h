// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes the table as iCalendar, so that any calendar program can open the schedule, and reading
// the text back gives the same records. Times are floating (the computer's local time), as the
// records keep them; an appointment at 00:00 without an end time is written as a whole day.
#include <optional>
#include <string>

#include "common/WriteOutcome.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

// One VEVENT per record, in order of start, with a UID that stays the same from save to save while
// the start, end time and subject do; a VALARM for each of the record's own reminders, e-mailed to
// the record's recipients when it has any. `now` becomes the DTSTAMP. UTF-8 with CR LF. Nothing
// when the text would be larger than the reader takes (kMaxCalendarBytes), so that no file is
// written that cannot be read back.
std::optional<std::string> WriteICalendarText(const ScheduleTable& table, const LocalTime& now);

// The text written whole to the file through a temporary file, as a schedule file is, and the
// table marked saved (MarkScheduleSaved) when it was; nothing, and no file touched, when the text
// would be too large.
std::optional<WriteOutcome> WriteICalendarFile(ScheduleTable& table, const std::string& path, SettingsStore& store,
                                               const LocalTime& now);

}  // namespace yosmera
