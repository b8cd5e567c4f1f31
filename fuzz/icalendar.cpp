// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as an iCalendar text and as a CalDAV server's answer. What the reader makes of
// them keeps to the window and the limit, and written and read again gives the same records.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calendar/CalDavQuery.h"
#include "calendar/ICalendarReader.h"
#include "calendar/ICalendarWriter.h"
#include "support/FakeClock.h"

namespace {

using namespace yosmera;

// True when every compared field matches, stamp and start fields included, so the round trip below
// catches a record whose stamp and calendar fields drift apart.
bool Same(const ScheduleRecord& a, const ScheduleRecord& b) {
  return a.StartStamp == b.StartStamp && a.Start.year == b.Start.year && a.Start.month == b.Start.month &&
         a.Start.monthDay == b.Start.monthDay && a.Start.hour == b.Start.hour && a.Start.minute == b.Start.minute &&
         a.Start.weekday == b.Start.weekday && a.EndHour == b.EndHour && a.EndMinute == b.EndMinute &&
         a.Subject == b.Subject && a.Body == b.Body && a.Methods == b.Methods && a.Options == b.Options &&
         a.LeadDays == b.LeadDays && a.LeadMinutes == b.LeadMinutes && a.To == b.To && a.Cc == b.Cc && a.Bcc == b.Bcc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Clock, empty table and options are static, built once per process, so each input pays only for
  // the reads and the write.
  static const test::FakeClock clock(2024, 3, 6, 8, 0);
  static const ScheduleTable empty(clock);
  // The window is 62 days from the clock's now. Disarm is what the check for "<$" in each body
  // relies on.
  static const ICalendarReadOptions options{MakeScheduleWindow(empty.Calendar(), clock.Now(), 62), std::nullopt,
                                            BodyMarks::Disarm};
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Result dropped: the CalDAV answer split runs only so that any input that crashes it is found.
  CalendarObjectsOf(text);

  const ICalendarRecords read = ReadICalendarRecords(text, empty.Calendar(), options);
  // A failed read must hand back no records at all.
  if (read.failure && !read.records.empty()) std::abort();
  if (read.records.size() > static_cast<std::size_t>(kMaxSchedules)) std::abort();
  ScheduleTable table(clock);
  for (const ScheduleRecord& record : read.records) {
    if (!options.window.Contains(record.StartStamp)) std::abort();
    if (record.StartStamp != ToMinuteStamp(table.Calendar(), record.Start)) std::abort();
    if (record.Body.find("<$") != std::string::npos) std::abort();
    table.Append(record);
  }

  const std::optional<std::string> written = WriteICalendarText(table, clock.Now());
  if (!written) return 0;
  // Reading the written text back must keep every record; none may be dropped or fail.
  const ICalendarRecords back = ReadICalendarRecords(*written, table.Calendar(), options);
  if (back.failure || back.records.size() != read.records.size()) std::abort();
  // The reader must return records in start order, so each one is compared with the table's record
  // of the same rank.
  const std::vector<int> order = OrderByStart(table);
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (!Same(back.records[k], table.Record(order[k]))) std::abort();
  }
  return 0;
}
