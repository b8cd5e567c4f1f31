// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleCsvWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ScheduleCsvTestSupport.h"
#include "common/Cp932.h"
#include "schedule/ControlTime.h"
#include "schedule/ScheduleCsvReader.h"
#include "settings/Settings.h"
#include "support/FakeClock.h"
#include "support/MemorySettingsStore.h"

namespace yosmera {
namespace {

using test::FixturePath;
using test::ReadFileBytes;
using test::TempFolder;

// Builds a record at a local date and time, deriving StartStamp from Start through the table's own
// calendar, so the tests below compare stamps computed the same way the table computes them.
ScheduleRecord At(const ScheduleTable& table, int year, int month, int day, int hour, int minute,
                  const std::string& subject) {
  ScheduleRecord record;
  // LocalTime takes seconds, minute, hour, day, a zero-based month and years since 1900; for
  // example 2024-06-01 10:00 becomes {0, 0, 10, 1, 5, 124, 0}.
  record.Start = LocalTime{0, minute, hour, day, month - 1, year - 1900, 0};
  record.StartStamp = ToMinuteStamp(table.Calendar(), record.Start);
  record.Subject = subject;
  return record;
}

// Both tables share the fake clock, which is fixed at 2024-05-15 10:00, so their calendars agree
// when the round-tripped stamps are compared.
class ScheduleCsvWriterTest : public ::testing::Test {
 protected:
  // Writes the table and reads the file back into a second table.
  void RoundTrip(RecordOrder order = RecordOrder::ByStart) {
    // An ASSERT inside a void helper only returns from the helper, so a failed write or read here
    // still lets the calling test go on. Replace mode makes a second call leave back_ holding only
    // the latest file's records.
    ASSERT_TRUE(WriteScheduleCsv(table_, path_, store_, order).Ok());
    ASSERT_EQ(ReadScheduleCsv(path_, back_, LoadMode::Replace), LoadResult::Loaded());
  }

  TempFolder folder_;
  // folder_ is declared above this member, so it is already constructed when File is called.
  std::string path_ = folder_.File("out.csv");
  test::FakeClock clock_{2024, 5, 15, 10, 0};
  test::MemorySettingsStore store_;
  ScheduleTable table_{clock_};
  ScheduleTable back_{clock_};
};

TEST_F(ScheduleCsvWriterTest, WritesTheFileFormatExactly) {
  ASSERT_EQ(ReadScheduleCsv(FixturePath("schedule/title_and_header.csv"), table_, LoadMode::Replace),
            LoadResult::Loaded());
  ASSERT_TRUE(WriteScheduleCsv(table_, path_, store_).Ok());
  // Hours as "%.2f" (1.5 stays 1.50; 0.83 was read as 49 minutes and goes out as 0.82), subject and
  // body quoted with doubled quotes, spare and remark columns empty, CR LF, code page 932.
  EXPECT_EQ(ReadFileBytes(path_), ReadFileBytes(FixturePath("schedule/title_and_header_written.csv")));
  // std::get throws if the store holds ScheduleDataSave as any type other than int32, so this line
  // also checks the stored type.
  ASSERT_TRUE(store_.Has(kScheduleControlSection, "ScheduleDataSave"));
  EXPECT_EQ(std::get<std::int32_t>(store_.Get(kScheduleControlSection, "ScheduleDataSave")), 1);
}

TEST_F(ScheduleCsvWriterTest, AQuotedBodyWithALineBreakSpansTwoPhysicalLines) {
  // The subject is empty, and the body holds a double quote and a line feed, so both of the
  // writer's escaping rules are exercised.
  ScheduleRecord record = At(table_, 2024, 6, 1, 10, 0, "");
  record.Body = "a\"b\nc";
  table_.Append(record);
  RoundTrip();
  const std::string text = *Cp932ToUtf8(ReadFileBytes(path_));
  // The empty subject is written as "", the quote inside the body is doubled, and the line feed
  // becomes CR LF inside the quotes, followed by the next numeric column.
  EXPECT_NE(text.find(",\"\",\"a\"\"b\r\nc\",0,"), std::string::npos) << text;
  ASSERT_EQ(back_.Count(), 1);
  EXPECT_EQ(back_.Record(0).Subject, "");
  // The reader turns the CR LF inside the quoted field back into a single line feed.
  EXPECT_EQ(back_.Record(0).Body, "a\"b\nc");
}

TEST_F(ScheduleCsvWriterTest, EveryFieldReadsBackEqual) {
  // This is the last minute of 2100; the subject's quotes and comma force quoting.
  ScheduleRecord record = At(table_, 2100, 12, 31, 23, 59, "件名 \"引用\", 続き");
  record.EndHour = 0;
  record.EndMinute = 5;
  record.Body = "一行目\n\"二\"行目\n";
  // All five low bits are set, 0x1F.
  record.Methods = 1 | 2 | 4 | 8 | 16;
  record.Options = OptDeleted | 0x0100;
  record.LeadDays = 12;
  record.LeadMinutes = 90;
  record.To = "a@example.jp;b@example.jp";
  record.Cc = "\"Name, Family\" <c@example.jp>";  // quoted on the way out
  record.Bcc = "x@example.jp,\ny@example.jp";
  table_.Append(record);
  // This record starts earlier, so writing by start puts it first, which is why the full record is
  // read back at index 1.
  table_.Append(At(table_, 2024, 6, 1, 10, 0, "plain"));
  RoundTrip();
  ASSERT_EQ(back_.Count(), 2);
  const ScheduleRecord& r = back_.Record(1);
  EXPECT_EQ(r.Subject, record.Subject);
  EXPECT_EQ(r.Body, record.Body);
  EXPECT_EQ(r.StartStamp, record.StartStamp);
  EXPECT_EQ(r.EndHour, 0);
  EXPECT_EQ(r.EndMinute, 5);
  EXPECT_EQ(r.Methods, record.Methods);
  EXPECT_EQ(r.Options, record.Options);
  EXPECT_EQ(r.LeadDays, 12);
  EXPECT_EQ(r.LeadMinutes, 90);
  EXPECT_EQ(r.To, record.To);
  EXPECT_EQ(r.Cc, record.Cc);
  EXPECT_EQ(r.Bcc, record.Bcc);
  EXPECT_EQ(back_.Record(0).Subject, "plain");
  // A record built without an end time keeps EndHour at -1 through the file.
  EXPECT_EQ(back_.Record(0).EndHour, -1);
}

// Every line the program writes fits the line budget of the schedule file's size cap, so no file
// it writes (the send-state copy among them) is ever refused for its size: each text at its
// capacity in the characters that take the most bytes, and the widest numbers.
TEST_F(ScheduleCsvWriterTest, AFullRecordFitsTheLineBudgetOfTheSizeCap) {
  // Builds a string of times copies of piece.
  const auto repeat = [](const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
  };
  // Each piece is the widest form of its kind on disk: a quote is doubled, 漢 takes two bytes in
  // code page 932, and a line feed becomes CR LF.
  for (const std::string piece : {"\"", "漢", "\n"}) {
    SCOPED_TRACE(piece);
    // A fresh table is used on each pass, so the file holds only this one record after its header.
    ScheduleTable table(clock_);
    ScheduleRecord record = At(table, 2024, 6, 1, 10, 0, repeat(piece, kBodyCapacity - 1));
    record.EndHour = 23;
    record.EndMinute = 59;
    record.Body = record.Subject;
    record.To = record.Cc = record.Bcc = repeat(piece, kAddressCapacity - 1);
    // INT32_MIN is the longest signed decimal, -2147483648, at eleven characters.
    record.LeadDays = std::numeric_limits<std::int32_t>::min();
    record.LeadMinutes = -1;  // written as the largest unsigned count of hours
    record.Options = 0x7FFF;
    record.Methods = 0x1F;
    ASSERT_TRUE(table.Append(record));
    ASSERT_TRUE(WriteScheduleCsv(table, path_, store_).Ok());
    // Subtracting the encoded header leaves just the record's line with its CR LF, which is the
    // part compared against the budget.
    const std::size_t headerBytes = EncodeTextForDisk(kScheduleCsvHeader).size();
    EXPECT_LE(ReadFileBytes(path_).size() - headerBytes, kMaxScheduleLineBytes);
  }
}

TEST_F(ScheduleCsvWriterTest, OrderByStartOrTableOrder) {
  // Table indices 0, 1 and 2 hold stamps for June 2, June 1 and June 2. OrderByStart yields {1, 2,
  // 0}, because the later of two equal starts comes first.
  table_.Append(At(table_, 2024, 6, 2, 10, 0, "late"));
  table_.Append(At(table_, 2024, 6, 1, 10, 0, "early"));
  table_.Append(At(table_, 2024, 6, 2, 10, 0, "late, second in the table"));
  RoundTrip(RecordOrder::ByStart);
  ASSERT_EQ(back_.Count(), 3);
  EXPECT_EQ(back_.Record(0).Subject, "early");
  EXPECT_EQ(back_.Record(1).Subject, "late, second in the table");
  // TableOrder writes the records in the order they were appended, ignoring the stamps.
  RoundTrip(RecordOrder::TableOrder);
  EXPECT_EQ(back_.Record(0).Subject, "late");
  EXPECT_EQ(back_.Record(1).Subject, "early");
}

TEST_F(ScheduleCsvWriterTest, ClearsTheLoadMarkOnlyWhenTheFileWasWritten) {
  ScheduleRecord record = At(table_, 2024, 6, 1, 10, 0, "s");
  record.Options = LoadMark | OptIndividual;
  table_.Append(record);
  // Writing under a folder that does not exist fails. The LoadMark bit and the store are both left
  // as they were, so a failed write loses no mark.
  EXPECT_FALSE(WriteScheduleCsv(table_, folder_.File("missing/out.csv"), store_).Ok());
  EXPECT_EQ(table_.Record(0).Options, LoadMark | OptIndividual);
  EXPECT_FALSE(store_.Has(kScheduleControlSection, "ScheduleDataSave"));
  // Only after a successful write is LoadMark cleared in memory, and the file carries
  // OptIndividual alone.
  RoundTrip();
  EXPECT_EQ(table_.Record(0).Options, OptIndividual);
  EXPECT_EQ(back_.Record(0).Options, OptIndividual);
}

}  // namespace
}  // namespace yosmera
