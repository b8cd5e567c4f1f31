// SPDX-License-Identifier: GPL-3.0-or-later
// The table written as iCalendar: read back it gives the same records, and python3-icalendar, an
// independent reader, finds in it what other calendar programs will see.
#include "calendar/ICalendarWriter.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "CalendarTestSupport.h"
#include "calendar/ICalendarReader.h"
#include "common/Utf16Text.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::CalendarWeek;
using test::CsvRecords;
using test::ExpectSameRecords;

// Records as a schedule file gives them, with what iCalendar has no word for: own recipients on a
// record that is not individual, recipients without reminders, the on-the-day reminder, options
// of other bits, a list not written the way the reader joins one, texts with quotes and marks.
const std::vector<std::string> kScheduleLines = {
    "2024/03/07,09:00,10:00,\"He said \"\"hi\"\", then left\",\"line1\nline2 <$BODY=\"\"x\"\">\",0,1,0,0,0,0,0,,,0,"
    "to@example.jp;Taro <taro@example.jp>,,,",
    "2024/03/08,00:00,,\"All day\",\"\",1,1,1,1,1,3,1.50,,,1,\"a@example.jp, b@example.jp\",,,",
    "2024/03/09,23:30,01:00,\"Overnight\",\"\",0,0,0,0,0,0,0,,,6,,,,",
    "2024/03/10,12:00,12:00,\"Addresses only\",\"\",0,0,0,0,0,0,0,,,0,,cc@example.jp,bcc@example.jp,",
    "2024/03/11,15:00,16:00,\"Exactly a day\",\"\",0,0,0,0,1,0,24.00,,,1,x@example.jp,,"
    "\"\"\"Suzuki, Ichiro\"\" <i@example.jp>\",",
    "2024/03/12,10:00,,\"Twice\",\"" +
        [] {
          std::string body;
          for (int k = 0; k < 200; ++k) body += "予";
          return body;
        }() +
        "\",1,0,0,0,0,0,0,,,0,,,,",
    "2024/03/12,10:00,,\"Twice\",\"second\",1,0,0,0,0,0,0,,,0,,,,",
};

ScheduleTable TableOf(const CalendarWeek& week, const std::vector<ScheduleRecord>& records) {
  ScheduleTable table(week.clock);
  for (const ScheduleRecord& record : records) EXPECT_TRUE(table.Append(record));
  return table;
}

std::vector<ScheduleRecord> InStartOrder(const ScheduleTable& table) {
  std::vector<ScheduleRecord> records;
  for (const int index : OrderByStart(table)) records.push_back(table.Record(index));
  return records;
}

void ExpectReadBackTheSame(const ScheduleTable& table) {
  const CalendarWeek week;
  const ICalendarRecords read =
      ReadICalendarRecords(WriteICalendarText(table, week.clock.Now()).value(), week.calendar, week.Options());
  ASSERT_FALSE(read.failure) << *read.failure;
  EXPECT_TRUE(read.logLines.empty());
  ExpectSameRecords(read.records, InStartOrder(table));
}

TEST(ICalendarWriterTest, TheFixtureCalendarsReadBackAsTheSameRecords) {
  const CalendarWeek week;
  std::vector<ScheduleRecord> records;
  for (const char* fixture : {"weekly_exception_override", "all_day", "time_zones", "window_edges", "alarms",
                              "cancelled", "unmappable_alarms", "location_body"}) {
    const ICalendarRecords read = ReadICalendarFile(test::FixturePath(std::string("calendar/") + fixture + ".ics"),
                                                    week.calendar, week.Options());
    records.insert(records.end(), read.records.begin(), read.records.end());
  }
  ASSERT_EQ(records.size(), 32u);
  ExpectReadBackTheSame(TableOf(week, records));
}

TEST(ICalendarWriterTest, ScheduleFileRecordsReadBackAsTheSameRecords) {
  const CalendarWeek week;
  ExpectReadBackTheSame(TableOf(week, CsvRecords(kScheduleLines)));
}

std::vector<std::string> Uids(const std::string& text) {
  std::vector<std::string> uids;
  const std::regex uid("UID:([^\r\n]*)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), uid); it != std::sregex_iterator(); ++it) {
    uids.push_back((*it)[1]);
  }
  return uids;
}

TEST(ICalendarWriterTest, KeepsEachAppointmentsUidFromSaveToSave) {
  CalendarWeek week;
  ScheduleTable table = TableOf(week, CsvRecords(kScheduleLines));
  const std::string first = WriteICalendarText(table, week.clock.Now()).value();
  EXPECT_NE(first.find("\r\nDTSTAMP:20240305T230000Z\r\n"), std::string::npos);  // 08:00 in Tokyo

  // Another day, other contents: the start, end time and subject name the appointment.
  table.Record(0).Body = "changed";
  table.Record(0).Methods = 0;
  test::FakeClock later{2024, 3, 7, 12, 0};
  const std::vector<std::string> uids = Uids(WriteICalendarText(table, later.Now()).value());
  EXPECT_EQ(uids, Uids(first));
  ASSERT_EQ(uids.size(), kScheduleLines.size());
  // Of the two "Twice", the one later in the table comes first and keeps the plain UID.
  EXPECT_TRUE(std::regex_match(uids[5], std::regex("[0-9a-f]{16}@yosmera")));
  EXPECT_EQ(uids[6], uids[5].substr(0, 16) + "-2@yosmera");

  table.Record(0).Subject = "renamed";
  EXPECT_NE(Uids(WriteICalendarText(table, later.Now()).value())[0], uids[0]);
}

TEST(ICalendarWriterTest, WritesNothingThatWouldBeTooLargeToReadBack) {
  const CalendarWeek week;
  ScheduleTable table(week.clock);
  ScheduleRecord record = CsvRecords(kScheduleLines).at(0);
  record.Body = std::string(kBodyCapacity - 1, 'x');  // about 26 KB in the file, folded
  for (int k = 0; k < 380; ++k) table.Append(record);
  EXPECT_TRUE(WriteICalendarText(table, week.clock.Now()));
  for (int k = 0; k < 20; ++k) table.Append(record);
  EXPECT_FALSE(WriteICalendarText(table, week.clock.Now()));
}

TEST(ICalendarWriterTest, AnotherCalendarReaderFindsTheEventsAlarmsAndAttendees) {
  const CalendarWeek week;
  const test::TempFolder folder;
  test::WriteFileBytes(folder.File("schedule.ics"),
                       WriteICalendarText(TableOf(week, CsvRecords(kScheduleLines)), week.clock.Now()).value());
  const test::ProgramResult dump =
      test::RunProgram(YOSMERA_PYTHON, {YOSMERA_ICS_EVENTS, folder.File("schedule.ics")}, folder.Path(), {});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.out,
            "2024-03-07T09:00:00|2024-03-07T10:00:00|He said \"hi\", then left|-|EMAIL:-32400|"
            "REQ-PARTICIPANT:to@example.jp,REQ-PARTICIPANT:taro@example.jp\n"
            // At 00:00 without an end: a whole day; the on-the-day reminder falls at its start.
            "2024-03-08|-|All day|-|EMAIL:0,EMAIL:0,EMAIL:-86400,EMAIL:-259200,EMAIL:-5400|"
            "REQ-PARTICIPANT:a@example.jp,REQ-PARTICIPANT:b@example.jp\n"
            "2024-03-09T23:30:00|2024-03-10T01:00:00|Overnight|CANCELLED||\n"
            "2024-03-10T12:00:00|2024-03-10T12:00:00|Addresses only|-||\n"
            "2024-03-11T15:00:00|2024-03-11T16:00:00|Exactly a day|-|EMAIL:-86400|"
            "REQ-PARTICIPANT:x@example.jp,NON-PARTICIPANT:i@example.jp\n"
            "2024-03-12T10:00:00|-|Twice|-|DISPLAY:0|\n"
            "2024-03-12T10:00:00|-|Twice|-|DISPLAY:0|\n");
}

}  // namespace
}  // namespace yosmera
