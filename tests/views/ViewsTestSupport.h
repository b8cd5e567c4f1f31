// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table on a fixed day, and appointments whose weekday and start stamp agree with their date.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "schedule/Calendar.h"
#include "schedule/ScheduleTable.h"
#include "support/FakeClock.h"

namespace yosmera::test {

class ViewsTest : public ::testing::Test {
 protected:
  // Calendar year, month 1..12; no end time. The reference holds until the next Add.
  ScheduleRecord& Add(int year, int month, int day, int hour, int minute, const std::string& subject) {
    ScheduleRecord record;
    record.Start = FakeClock(year, month, day, hour, minute).Now();
    record.StartStamp = ToMinuteStamp(table_.Calendar(), record.Start);
    record.Subject = subject;
    table_.Append(record);
    return table_.RecordToChange(table_.Count() - 1);
  }

  FakeClock clock_{2024, 5, 15, 10, 0};  // a Wednesday
  ScheduleTable table_{clock_};
};

// The text split at its line feeds; a text that ends with one gives no empty last line.
inline std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

inline std::string Repeat(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

}  // namespace yosmera::test
