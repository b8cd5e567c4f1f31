// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a loaded file changes the table: matching an appointment already known, and removing the
// appointments a load or the daily processing no longer keeps.
#include "platform/Clock.h"
#include "schedule/ScheduleRecord.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

// Looks among records 0..n-1 for the first with the same start (year, month, day, hour, minute),
// end time and subject as `work`. On a match its content (methods, options, body, lead days and
// minutes, addresses) is replaced by the work record's, its sent state stays, and its index is
// returned; otherwise -1.
int MergeIntoExisting(const ScheduleRecord& work, ScheduleTable& table, int n);

// Removes every record without LoadMark, that is every record the merged file did not hold.
void DropUnmarked(ScheduleTable& table);

// Removes every record that starts before Sunday 00:00 of the current week.
void DropBeforeThisWeek(ScheduleTable& table, const Clock& clock);

}  // namespace yosmera
