// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names of an appointment that outlive its place in the table across purges and re-reads, for the
// lists kept beside the send state (retries, mails under way).
#include <cstdint>

#include "schedule/ScheduleRecord.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

// Over the appointment's whole contents: changes with any of them.
std::uint64_t AppointmentKey(const ScheduleRecord& record);
// Over what a load merges by (start, end time, subject): stays while the other contents change.
std::uint64_t AppointmentMergeKey(const ScheduleRecord& record);

// The record with the contents `key` names, else the one `mergeKey` names (its contents changed
// since); -1 for none. Deleted appointments are not looked at.
int FindAppointment(const ScheduleTable& table, std::uint64_t key, std::uint64_t mergeKey);

}  // namespace yosmera
