// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which reminder goes out next, for the notification area's tooltip.
#include <string>
#include <vector>

#include "controller/ReminderRetries.h"
#include "platform/Clock.h"
#include "schedule/ScheduleTable.h"
#include "settings/Settings.h"

namespace yosmera {

// "MM/DD hh:mm subject" with the moment the next reminder's mail is due (now, for one that is
// overdue), a retry among them, and its appointment's subject; empty when none is left to send.
std::string NextReminderLabel(const ScheduleTable& table, const NoticeSettings& notice,
                              const std::vector<ReminderRetry>& retries, const LocalTime& now);

}  // namespace yosmera
