// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a loaded file changes the table: matching an appointment already known, and removing the
// appointments a load or the daily processing no longer keeps.
#include "platform/Clock.h"
#include "schedule/ScheduleRecord.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

// The merge key: the same start (year, month, day, hour, minute), end time and subject. Start
// fields rather than stamps: 2024/02/31 and 2024/03/02 are different appointments.
bool HasSameKey(const ScheduleRecord& a, const ScheduleRecord& b);

// The record's content (methods, options, body, lead days and minutes, addresses) is replaced by
// the work record's; its key and its sent state stay.
void TakeContent(ScheduleRecord& record, const ScheduleRecord& work);

// Looks among records 0..n-1 for the first with the key of `work`. On a match its content is
// replaced by the work record's and its index is returned; otherwise -1.
int MergeIntoExisting(const ScheduleRecord& work, ScheduleTable& table, int n);

// Removes every record without LoadMark, that is every record the merged file did not hold.
void DropUnmarked(ScheduleTable& table);

// Removes every record that starts before Sunday 00:00 of the current week.
void DropBeforeThisWeek(ScheduleTable& table, const Clock& clock);

}  // namespace yosmera
