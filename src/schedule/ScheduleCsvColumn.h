// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The meaning of each column of a schedule file's data line, for the reader.
#include <string_view>

#include "schedule/Calendar.h"
#include "schedule/ScheduleRecord.h"

namespace yosmera {

inline constexpr int kScheduleColumns = 18;  // columns 0..17 are read; the remark column is not

// Column errors; any of them makes the line a data error.
inline constexpr int kNoDateSlash = -1;
inline constexpr int kNoSecondDateSlash = -2;
inline constexpr int kDateOutOfRange = -3;
inline constexpr int kStartTimeOutOfRange = -4;
inline constexpr int kNoStartTimeColon = -5;
inline constexpr int kEndTimeOutOfRange = -6;

// Parses the text of column `column` into the record: 0, or one of the column errors. Column 0
// starts a new record: it clears every field before it sets the date.
int ParseScheduleColumn(const Calendar& calendar, int column, std::string_view text, ScheduleRecord& record);

}  // namespace yosmera
