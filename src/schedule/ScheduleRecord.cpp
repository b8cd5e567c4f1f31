// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleRecord.h"

#include "common/FormatText.h"

namespace yosmera {

std::string EndTimeText(const ScheduleRecord& record) {
  // Only EndHour decides whether the time is missing.
  if (record.EndHour < 0) return "xx:xx";
  return FormatText(16, "%02d:%02d", record.EndHour, record.EndMinute);
}

}  // namespace yosmera
