// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The subject of a mail about one appointment: a reminder, or one handed to the mail program.
#include <string>

#include "schedule/ScheduleRecord.h"
#include "settings/Settings.h"

namespace yosmera {

// The appointment's subject, after "MM/DD hh:mm-hh:mm " when SubAddSchedule is 1, behind the
// SubjectHed and a blank when there is one; 255 units at most.
std::string AppointmentSubject(const ScheduleRecord& record, const NoticeSettings& notice);

}  // namespace yosmera
