// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The meaning of each column of a schedule file's data line, for the reader.
#include <optional>
#include <string_view>

#include "schedule/Calendar.h"
#include "schedule/ScheduleRecord.h"

namespace yosmera {

inline constexpr int kScheduleColumns = 18;  // columns 0..17 are read; the remark column is not

// What is wrong with a column; any of them makes the line a data error.
enum class ColumnError {
  NoDateSlash,
  NoSecondDateSlash,
  DateOutOfRange,
  StartTimeOutOfRange,
  NoStartTimeColon,
  EndTimeOutOfRange,
};

// What is wrong, in the user's words.
const char* ColumnErrorText(ColumnError error);

// Parses the text of column `column` into the record: nothing when the text is taken, else what is
// wrong with it. Column 0 starts a new record: it clears every field before it sets the date.
std::optional<ColumnError> ParseScheduleColumn(const Calendar& calendar, int column, std::string_view text,
                                               ScheduleRecord& record);

}  // namespace yosmera
