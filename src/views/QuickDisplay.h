// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quick display: a short list of the appointments of the span the QuickDispSchedule setting
// chooses, above a status line with the newest event log line.
#include <cstdint>
#include <string>

#include "common/UiText.h"
#include "platform/Clock.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

inline constexpr const char* kQuickDisplayTitle = UiText("Yosmera - クイック表示");

// Values of QuickDispSchedule.
enum class QuickSpan : std::int32_t {
  Today = 0,  // lines without the date, under a title with today's date
  ThisWeek = 1,
  ThisAndNextWeek = 2,  // two blocks, the second after an empty line
  ThisMonth = 3,        // the current month of the current year, deleted appointments included
  All = 4,              // the whole table, deleted appointments included
};

// The list for `quickDispSchedule` around `now` (the current local time), LF line ends: a title,
// a line of 41 hyphens, then one line per appointment in start order. Empty for a value outside
// 0..4.
std::string BuildQuickDisplayText(const ScheduleTable& table, std::int32_t quickDispSchedule, const LocalTime& now);

// The status line for an event log line: the line from its time on, month and day left out.
std::string QuickStatusText(const std::string& logLine);

}  // namespace yosmera
