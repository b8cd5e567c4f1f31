// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report window's text: every appointment of one period, first as a numbered summary line,
// then as a detailed block with its times, subject, body, reminders and addresses.
#include <string>

#include "common/UiText.h"
#include "platform/Clock.h"
#include "schedule/PeriodListing.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

inline constexpr const char* kReportCreatedTitle = UiText("Yosmera - レポート表示");  // until the first report
inline constexpr const char* kReportTitle = UiText("Yosmera - 予定表示");

// The whole report for `period` around `now` (the current local time), LF line ends. A period
// without appointments gives its title line alone.
std::string BuildReport(const ScheduleTable& table, const LocalTime& now, Period period);

}  // namespace yosmera
