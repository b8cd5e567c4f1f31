// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleCsvReader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ScheduleCsvTestSupport.h"
#include "schedule/ScheduleCsvColumn.h"
#include "support/FakeClock.h"
#include "support/LoadResultPrinter.h"

namespace yosmera {
namespace {

using test::DataLine;
using test::FixturePath;
using test::kHeader;
using test::TempFolder;
using test::WriteCp932File;

class ScheduleCsvReaderTest : public ::testing::Test {
 protected:
  // Writes the text in code page 932 to a temporary file and returns its path.
  std::string File(const std::string& text) { return WriteCp932File(folder_, "schedule.csv", text); }
  // Calls the reader directly. On a data error, the records read before the failing line stay in
  // the table.
  LoadResult Read(const std::string& path, LoadMode mode = LoadMode::Replace, int pastDataCancel = 0) {
    return ReadScheduleCsv(path, table_, mode, pastDataCancel, clock_);
  }
  // Goes through LoadSchedule. The tests show the table left as it was whenever this fails.
  LoadResult Load(const std::string& path) {
    CsvScheduleSource source(path, std::nullopt);
    return LoadSchedule(source, table_, LoadMode::Replace);
  }

  TempFolder folder_;
  // This moment is the "now" against which past appointments are dropped.
  test::FakeClock clock_{2024, 5, 15, 10, 0};  // a Wednesday
  ScheduleTable table_{clock_};
};

TEST_F(ScheduleCsvReaderTest, ReadsEveryColumnAfterTheHeaderSearch) {
  ASSERT_EQ(Read(FixturePath("schedule/title_and_header.csv")), LoadResult::Loaded());
  ASSERT_EQ(table_.Count(), 2);

  const ScheduleRecord& first = table_.Record(0);
  // Year and month are stored as years since 1900 and a zero-based month, as in struct tm. 124 and
  // 1 stand for 2024 and February.
  EXPECT_EQ(first.Start.year, 124);
  EXPECT_EQ(first.Start.month, 1);
  EXPECT_EQ(first.Start.monthDay, 31);  // 2024/02/31 is accepted as it stands
  EXPECT_EQ(first.Start.hour, 9);
  EXPECT_EQ(first.Start.minute, 30);
  // The stamp is computed from the rolled-over date. In a leap year, 31 February becomes 2 March,
  // a Saturday (weekday 6), while the Start fields keep the values as written.
  LocalTime secondOfMarch{0, 30, 9, 2, 2, 124, 6};
  EXPECT_EQ(first.StartStamp, ToMinuteStamp(table_.Calendar(), secondOfMarch));
  EXPECT_EQ(first.Start.weekday, 6);
  EXPECT_EQ(first.EndHour, 10);
  EXPECT_EQ(first.EndMinute, 45);
  EXPECT_EQ(first.Subject, "定例会議");
  EXPECT_EQ(first.Body, "議題:\n\"予算\"の確認\n以上");
  // The methods column becomes a bit mask, here 1 + 4 + 16 = 21.
  EXPECT_EQ(first.Methods, 1 | 4 | 16);
  EXPECT_EQ(first.LeadDays, 3);
  // The lead column is in hours and is converted to minutes: 1.5 × 60 = 90.
  EXPECT_EQ(first.LeadMinutes, 90);  // 1.5 hours
  EXPECT_EQ(first.Options, OptIndividual);
  EXPECT_EQ(first.To, "to@example.jp");
  EXPECT_EQ(first.Cc, "cc@example.jp");
  EXPECT_EQ(first.Bcc, "bcc@example.jp");
  EXPECT_EQ(first.SentKinds, 0);

  const ScheduleRecord& second = table_.Record(1);
  EXPECT_EQ(second.EndHour, -1);
  EXPECT_EQ(second.EndMinute, -1);
  EXPECT_EQ(second.Subject, "打合せ");
  EXPECT_EQ(second.Methods, 2 | 8);
  // 0.83 × 60 = 49.8, which becomes 49.
  EXPECT_EQ(second.LeadMinutes, 49);  // 0.83 hours, truncated
  EXPECT_EQ(second.Options, OptDeleted);
  EXPECT_EQ(second.To, "a@example.jp;b@example.jp");
  EXPECT_EQ(second.Cc, "");
}

TEST_F(ScheduleCsvReaderTest, LineNumbersCountTheTitleAndEveryLineOfAQuotedField) {
  table_.Append(ScheduleRecord{});
  EXPECT_EQ(Load(FixturePath("schedule/data_error_line6.csv")),
            LoadResult::DataError(6, "開始時刻に「:」が有りません。"));
  // The extra record appended first shows whether the failed load touched the table.
  EXPECT_EQ(table_.Count(), 1);  // the check pass changed nothing
  // Without the check, the records before the failing line stay.
  EXPECT_EQ(Read(FixturePath("schedule/data_error_line6.csv")),
            LoadResult::DataError(6, "開始時刻に「:」が有りません。"));
  // Replace dropped the pre-existing record. The two records before the failing line stay, one of
  // them with a two-line body.
  ASSERT_EQ(table_.Count(), 2);
  EXPECT_EQ(table_.Record(1).Body, "複数\n行の本文");
}

TEST_F(ScheduleCsvReaderTest, ALineThatIsNotCodePage932IsADataError) {
  table_.Append(ScheduleRecord{});
  EXPECT_EQ(Load(FixturePath("schedule/not_cp932_line3.csv")),
            LoadResult::DataError(3, "文字コードが正しくありません。"));
  EXPECT_EQ(table_.Count(), 1);
}

TEST_F(ScheduleCsvReaderTest, AFileWithAByteOrderMarkIsReadAsUtf8) {
  ASSERT_EQ(Read(FixturePath("schedule/utf8_bom.csv")), LoadResult::Loaded());
  ASSERT_EQ(table_.Count(), 1);
  EXPECT_EQ(table_.Record(0).Subject, "会議 ①");
}

TEST_F(ScheduleCsvReaderTest, MissingFile) {
  table_.Append(ScheduleRecord{});
  // The system's error text follows the message in parentheses. A missing path and a folder are
  // both refused this way.
  EXPECT_EQ(Read(folder_.File("missing.csv")),
            LoadResult::CannotOpen("ファイルを開けません。(No such file or directory)"));
  EXPECT_EQ(Read(folder_.Path()), LoadResult::CannotOpen("ファイルを開けません。(Is a directory)"));
  EXPECT_EQ(table_.Count(), 1);
}

// A file larger than a thousand records can take is refused as one that cannot be opened, before
// it is read: here a sparse file whose first line is a good header.
TEST_F(ScheduleCsvReaderTest, AFileLargerThanAThousandFullRecordsIsRefusedUnread) {
  const std::string path = File(kHeader + DataLine("2024/06/01", "10:00", "a"));
  // resize_file pads the file with zero bytes to one byte over the limit, while the first line
  // stays a valid header.
  std::filesystem::resize_file(path, kMaxScheduleFileBytes + 1);
  table_.Append(ScheduleRecord{});
  const LoadResult tooLarge =
      LoadResult::CannotOpen("ファイルが大きすぎます。(" + std::to_string(kMaxScheduleFileBytes) + "バイトまで)");
  // The size is checked before any mode-specific work, so Check, Merge and Replace all refuse
  // alike.
  for (const LoadMode mode : {LoadMode::Replace, LoadMode::Merge, LoadMode::Check}) {
    EXPECT_EQ(Read(path, mode), tooLarge);
    EXPECT_EQ(table_.Count(), 1);
  }
  EXPECT_EQ(Load(path), tooLarge);
  EXPECT_EQ(table_.Count(), 1);
}

// Columns 0, 1 and 2 are the date, start time and end time. A nullopt result means the text was
// accepted. The accepted years run from 1900 to 2100.
TEST_F(ScheduleCsvReaderTest, ColumnErrors) {
  struct Case {
    int column;
    std::string text;
    std::optional<ColumnError> error;
  };
  const Case cases[] = {
      {0, "2024-06-01", ColumnError::NoDateSlash},
      {0, "2024/06", ColumnError::NoSecondDateSlash},
      {0, "", ColumnError::NoDateSlash},
      {0, "2024/13/01", ColumnError::DateOutOfRange},
      {0, "2024/06/00", ColumnError::DateOutOfRange},
      {0, "2024/06/32", ColumnError::DateOutOfRange},
      {0, "1899/12/31", ColumnError::DateOutOfRange},
      {0, "2101/01/01", ColumnError::DateOutOfRange},
      {0, "2100/12/31", std::nullopt},
      {1, "24:00", ColumnError::StartTimeOutOfRange},
      {1, "10:60", ColumnError::StartTimeOutOfRange},
      {1, "-1:00", ColumnError::StartTimeOutOfRange},
      {1, "1000", ColumnError::NoStartTimeColon},
      {2, "11:60", ColumnError::EndTimeOutOfRange},
      {2, "-1:00", ColumnError::EndTimeOutOfRange},
      {2, "1100", std::nullopt},
  };
  for (const Case& c : cases) {
    ScheduleRecord record;
    EXPECT_EQ(ParseScheduleColumn(table_.Calendar(), c.column, c.text, record), c.error) << c.text;
  }
  // In a file, any of them is a data error in its line.
  EXPECT_EQ(Read(File("title\n" + kHeader + "2024/06/01,10:00,11:60,a,b\n")),
            LoadResult::DataError(3, "終了時刻が範囲外です。(00:00～23:59)"));
  EXPECT_EQ(Read(File(kHeader + "2024/06/01,10:00,,\"a\n\",b\n2024/06/01,1000,,a,b\n")),
            LoadResult::DataError(4, "開始時刻に「:」が有りません。"));
  EXPECT_EQ(Read(File(kHeader + "\n")),
            LoadResult::DataError(2, "予定日付に「/」が有りません。"));  // an empty line has no "/"
}

TEST_F(ScheduleCsvReaderTest, NumbersAndRangesOfTheFirstColumns) {
  // Leading spaces, spaces around the colon and trailing text after the day are all tolerated. A
  // year of 2100 is stored as 200.
  ASSERT_EQ(Read(File(kHeader + " 2100/1/1x,0:0,23:59,a,b\n1900/01/01, 23 : 59 ,,a,b\n")), LoadResult::Loaded());
  ASSERT_EQ(table_.Count(), 2);
  EXPECT_EQ(table_.Record(0).Start.year, 200);
  EXPECT_EQ(table_.Record(0).EndHour, 23);
  EXPECT_EQ(table_.Record(1).Start.hour, 23);
  EXPECT_EQ(table_.Record(1).Start.minute, 59);
  // 1900/01/01 is day 1 of the minute stamp: 1440 + 23 × 60 + 59 = 2879.
  EXPECT_EQ(table_.Record(1).StartStamp, 1 * 1440 + 23 * 60 + 59);
}

TEST_F(ScheduleCsvReaderTest, ScanningRules) {
  struct Case {
    std::string line;
    std::string subject;
    std::string body;
    std::string bcc;
  };
  // Column 3 is the subject, 4 the body and 17 the Bcc address. Each line has a trailing Bcc so
  // the case shows whether the scanner stays aligned after the odd text.
  const Case cases[] = {
      // A doubled quote inside an unquoted column stays as it stands.
      {"2024/06/01,10:00,,ab\"\"c,d,0,0,0,0,0,0,0,,,00,,,e,\n", "ab\"\"c", "d", "e"},
      // Text before an opening quote is dropped, and so is text between the closing quote and the comma.
      {"2024/06/01,10:00,,x\"quoted\"y,d,0,0,0,0,0,0,0,,,00,,,e,\n", "quoted", "d", "e"},
      // A quote at the start of a column always opens, even before a second quote.
      {"2024/06/01,10:00,,\"\"\"a\"\"\",\"\",0,0,0,0,0,0,0,,,00,,,e\n", "\"a\"", "", "e"},
      // Columns from the nineteenth on are ignored.
      {"2024/06/01,10:00,,s,b,0,0,0,0,0,0,0,,,00,,,bcc,remark,\"more,\n", "s", "b", "bcc"},
      // A closing quote without a comma after it: the rest of the line is the last column.
      {"2024/06/01,10:00,,s,\"b\"tail\n", "s", "b", ""},
  };
  for (const Case& c : cases) {
    // Replace mode leaves each case's record as the only one in the table.
    ASSERT_EQ(Read(File(kHeader + c.line)), LoadResult::Loaded()) << c.line;
    ASSERT_EQ(table_.Count(), 1) << c.line;
    EXPECT_EQ(table_.Record(0).Subject, c.subject) << c.line;
    EXPECT_EQ(table_.Record(0).Body, c.body) << c.line;
    EXPECT_EQ(table_.Record(0).Bcc, c.bcc) << c.line;
  }
}

TEST_F(ScheduleCsvReaderTest, ALineThatEndsEarlyKeepsNothingOfTheRecordBefore) {
  // The first line fills every column, so any value carried over would show up in the second
  // record.
  ASSERT_EQ(Read(File(kHeader + "2024/06/01,10:00,11:30,s,b,1,1,1,1,1,5,2,,,03,to,cc,bcc,\n" + "2024/06/02,08:00\n")),
            LoadResult::Loaded());
  ASSERT_EQ(table_.Count(), 2);
  const ScheduleRecord& r = table_.Record(1);
  // Every column missing from the short line takes its empty default, not the value from the line
  // before.
  EXPECT_EQ(r.EndHour, -1);
  EXPECT_EQ(r.EndMinute, -1);
  EXPECT_EQ(r.Subject, "");
  EXPECT_EQ(r.Methods, 0);
  EXPECT_EQ(r.LeadMinutes, 0);
  EXPECT_EQ(r.Options, 0);
  EXPECT_EQ(r.To, "");
  EXPECT_EQ(r.Start.hour, 8);
}

TEST_F(ScheduleCsvReaderTest, HeaderlessFiles) {
  table_.Append(ScheduleRecord{});
  const std::string path = File(DataLine("2024/06/01", "10:00", "a"));
  // Check changes nothing, so the extra record stays.
  EXPECT_EQ(Read(path, LoadMode::Check), LoadResult::Loaded());
  EXPECT_EQ(table_.Count(), 1);
  // Adding a file without a header adds nothing and keeps the table.
  EXPECT_EQ(Read(path, LoadMode::Merge), LoadResult::Loaded());
  EXPECT_EQ(table_.Count(), 1);
  // Replace clears the table even though the headerless file gives no records.
  EXPECT_EQ(Read(path, LoadMode::Replace), LoadResult::Loaded());
  EXPECT_EQ(table_.Count(), 0);
}

TEST_F(ScheduleCsvReaderTest, BrokenFileEnds) {
  // A quoted field still open at the end of the file.
  EXPECT_EQ(Read(File(kHeader + DataLine("2024/06/01", "10:00", "a") + "2024/06/02,10:00,,\"open\nstill\n")),
            LoadResult::DataError(4, "「\"」で始まる項目が閉じられていません。"));
  // A line that starts with a NUL character.
  EXPECT_EQ(Read(File(kHeader + std::string("\0abc\n", 5))), LoadResult::DataError(2, "空の行です。"));
}

TEST_F(ScheduleCsvReaderTest, LongLinesAreReadInPiecesThatEachCountAsALine) {
  const std::string longBody(30000, 'x');
  // Inside quotes the field runs on across pieces; the body is kept up to its capacity.
  ASSERT_EQ(Read(File(kHeader + DataLine("2024/06/01", "10:00", "a", "\"" + longBody + "\"") + "bad\n")),
            LoadResult::DataError(4, "予定日付に「/」が有りません。"));
  ASSERT_EQ(table_.Count(), 1);
  EXPECT_EQ(table_.Record(0).Body, std::string(25599, 'x'));
  // Outside quotes the second piece starts a new record.
  EXPECT_EQ(Read(File(kHeader + DataLine("2024/06/01", "10:00", "a", longBody))),
            LoadResult::DataError(3, "予定日付に「/」が有りません。"));
}

TEST_F(ScheduleCsvReaderTest, AThousandRecordsFitAndTheNextLineIsTooMany) {
  std::string text = "title\n" + kHeader;
  for (int k = 0; k < kMaxSchedules; ++k)
    text += DataLine("2024/06/01", "10:00", std::string("s").append(std::to_string(k)));
  const std::string full = File(text);
  EXPECT_EQ(Read(full, LoadMode::Check), LoadResult::Loaded());
  ASSERT_EQ(Read(full), LoadResult::Loaded());
  EXPECT_EQ(table_.Count(), kMaxSchedules);

  const std::string tooMany = WriteCp932File(folder_, "more.csv", text + "\n");
  EXPECT_EQ(Read(tooMany, LoadMode::Check), LoadResult::TooMany(1003));  // even a blank line
  EXPECT_EQ(Read(tooMany), LoadResult::TooMany(1003));
  // The table still holds kMaxSchedules records after the refused read.
  EXPECT_EQ(table_.Count(), kMaxSchedules);
}

TEST_F(ScheduleCsvReaderTest, MergeCountsTheRecordsAlreadyInTheTable) {
  std::string text = kHeader;
  for (int k = 0; k < 600; ++k) text += DataLine("2024/06/01", "10:00", std::string("s").append(std::to_string(k)));
  ASSERT_EQ(Read(File(text)), LoadResult::Loaded());
  std::string other = kHeader;
  for (int k = 0; k < 500; ++k) other += DataLine("2024/06/02", "10:00", std::string("t").append(std::to_string(k)));
  const std::string path = WriteCp932File(folder_, "other.csv", other);
  // On its own, the 500-record file fits, so Check passes.
  EXPECT_EQ(Read(path, LoadMode::Check), LoadResult::Loaded());
  EXPECT_EQ(Read(path, LoadMode::Merge), LoadResult::TooMany(402));  // the header is line 1
  EXPECT_EQ(table_.Count(), kMaxSchedules);
}

TEST_F(ScheduleCsvReaderTest, PastAppointmentsAreDroppedToTheMinute) {
  const std::string path = File(kHeader + DataLine("2024/05/15", "09:59", "past") +
                                DataLine("2024/05/15", "10:00", "now") + DataLine("2023/12/31", "23:59", "old") +
                                "2024/05/14,09:00,1:,a\n");  // an early-ending line cannot be judged
  // A past-data flag of 1 drops appointments before the current minute. The one at exactly 10:00
  // stays, and so does the short line, whose date is also past.
  ASSERT_EQ(Read(path, LoadMode::Replace, 1), LoadResult::Loaded());
  ASSERT_EQ(table_.Count(), 2);
  EXPECT_EQ(table_.Record(0).Subject, "now");
  EXPECT_EQ(table_.Record(1).Subject, "a");
  // With the flag at 0, all four records are kept.
  EXPECT_EQ(Read(path, LoadMode::Replace, 0), LoadResult::Loaded());
  EXPECT_EQ(table_.Count(), 4);
}

TEST_F(ScheduleCsvReaderTest, TheCheckPassNeitherDropsNorChanges) {
  std::string text = kHeader;
  for (int k = 0; k < kMaxSchedules; ++k) text += DataLine("2024/05/01", "10:00", "past");
  text += DataLine("2024/06/01", "10:00", "future");
  const std::string path = File(text);
  EXPECT_EQ(Read(path, LoadMode::Check, 1), LoadResult::TooMany(1002));  // past lines count here
  EXPECT_EQ(table_.Count(), 0);
  // Replace drops all 1000 past records as it goes, leaving the single future one.
  EXPECT_EQ(Read(path, LoadMode::Replace, 1), LoadResult::Loaded());
  EXPECT_EQ(table_.Count(), 1);
}

}  // namespace
}  // namespace yosmera
