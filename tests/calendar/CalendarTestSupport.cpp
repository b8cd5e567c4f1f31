// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarTestSupport.h"

#include <gtest/gtest.h>

#include "schedule/ScheduleCsvReader.h"
#include "schedule/ScheduleCsvTestSupport.h"
#include "support/TempFolder.h"

namespace yosmera::test {
namespace {

// Texts of up to 25599 characters are compared, but shown only by their length and start.
std::string Shown(const std::string& text) {
  // Up to 80 bytes a text is shown whole in quotes; a longer one is shown as its byte count and
  // its first 60 bytes, so even a 25599-character subject gives a failure message of one short
  // line.
  return text.size() <= 80 ? "\"" + text + "\""
                           : std::to_string(text.size()) + " bytes \"" + text.substr(0, 60) + "...\"";
}

::testing::AssertionResult SameText(const char* name, const std::string& actual, const std::string& expected) {
  // Returning an AssertionResult lets EXPECT_TRUE print the field name and both shortened texts,
  // in place of the full values EXPECT_EQ would print.
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << " is " << Shown(actual) << ", expected " << Shown(expected);
}

}  // namespace

// Writes the header and the lines to a temporary file and loads them with the schedule file
// reader, so the expected records come from that reader's own parsing; a failed load is reported,
// but whatever the table holds is still returned.
std::vector<ScheduleRecord> CsvRecords(const std::vector<std::string>& lines) {
  // In UTF-8, which holds every character, also those code page 932 has not.
  std::string text = "\xEF\xBB\xBF" + kHeader;
  for (const std::string& line : lines) text += line + "\n";
  TempFolder folder;
  WriteFileBytes(folder.File("expected.csv"), text);
  // This is the same moment as CalendarWeek, so both readers see dates against the same clock.
  const FakeClock clock{2024, 3, 6, 8, 0};
  ScheduleTable table{clock};
  EXPECT_EQ(ReadScheduleCsv(folder.File("expected.csv"), table, LoadMode::Replace), LoadResult::Loaded());
  return RecordsOf(table);
}

std::vector<ScheduleRecord> RecordsOf(const ScheduleTable& table) {
  std::vector<ScheduleRecord> records;
  // Records come out in the table's index order, not re-sorted by start, so callers compare in
  // whatever order the table holds.
  for (int k = 0; k < table.Count(); ++k) records.push_back(table.Record(k));
  return records;
}

void ExpectSameRecords(const std::vector<ScheduleRecord>& actual, const std::vector<ScheduleRecord>& expected) {
  // A count mismatch stops this function here, so the loop below never indexes past either vector.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < actual.size(); ++k) {
    // Each failure below names the record's index and its expected subject.
    SCOPED_TRACE("record " + std::to_string(k) + " " + expected[k].Subject);
    const ScheduleRecord& a = actual[k];
    const ScheduleRecord& e = expected[k];
    EXPECT_EQ(a.SentKinds, e.SentKinds);
    EXPECT_EQ(a.Methods, e.Methods);
    EXPECT_EQ(a.Options, e.Options);
    EXPECT_EQ(a.Start.year, e.Start.year);
    EXPECT_EQ(a.Start.month, e.Start.month);
    EXPECT_EQ(a.Start.monthDay, e.Start.monthDay);
    EXPECT_EQ(a.Start.hour, e.Start.hour);
    EXPECT_EQ(a.Start.minute, e.Start.minute);
    EXPECT_EQ(a.Start.second, e.Start.second);
    EXPECT_EQ(a.Start.weekday, e.Start.weekday);
    EXPECT_EQ(a.EndHour, e.EndHour);
    EXPECT_EQ(a.EndMinute, e.EndMinute);
    EXPECT_TRUE(SameText("Subject", a.Subject, e.Subject));
    EXPECT_TRUE(SameText("Body", a.Body, e.Body));
    EXPECT_EQ(a.LeadMinutes, e.LeadMinutes);
    EXPECT_EQ(a.LeadDays, e.LeadDays);
    EXPECT_TRUE(SameText("To", a.To, e.To));
    EXPECT_TRUE(SameText("Cc", a.Cc, e.Cc));
    EXPECT_TRUE(SameText("Bcc", a.Bcc, e.Bcc));
    EXPECT_EQ(a.StartStamp, e.StartStamp);
  }
}

}  // namespace yosmera::test
