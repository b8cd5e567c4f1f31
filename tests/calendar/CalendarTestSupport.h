// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the calendar tests: the week they read calendars in, and records made by the schedule
// file reader from CSV lines, to compare with what the calendar reader makes.
#include <string>
#include <vector>

#include "calendar/ICalendarReader.h"
#include "schedule/ScheduleTable.h"
#include "support/FakeClock.h"

namespace yosmera::test {

// Wednesday 2024-03-06 08:00 in Tokyo: the window runs from Sunday 2024-03-03 00:00 through
// Tuesday 2024-05-07 (62 days ahead).
class CalendarWeek {
 public:
  const FakeClock clock{2024, 3, 6, 8, 0};
  const ScheduleTable table{clock};
  const Calendar& calendar = table.Calendar();
  ICalendarReadOptions Options() const {
    ICalendarReadOptions options;
    options.window = MakeScheduleWindow(calendar, clock.Now(), 62);
    return options;
  }
};

// The records the schedule file reader makes of these data lines (after its header line).
std::vector<ScheduleRecord> CsvRecords(const std::vector<std::string>& lines);

std::vector<ScheduleRecord> RecordsOf(const ScheduleTable& table);

// Every field, record by record.
void ExpectSameRecords(const std::vector<ScheduleRecord>& actual, const std::vector<ScheduleRecord>& expected);

}  // namespace yosmera::test
