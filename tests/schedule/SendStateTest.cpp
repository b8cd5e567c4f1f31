// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/SendState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/Cp932.h"
#include "common/Utf16Text.h"
#include "schedule/ScheduleBackup.h"
#include "schedule/ScheduleCsvReader.h"
#include "support/FakeClock.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FilePermissions;
using test::FixturePath;
using test::ReadFileBytes;
using test::TempFolder;

class SendStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ReadScheduleCsv(FixturePath("schedule/week_update.csv"), table_, LoadMode::Replace),
              LoadResult::Loaded());
    ASSERT_EQ(ReadScheduleCsv(FixturePath("schedule/week_original.csv"), table_, LoadMode::Merge),
              LoadResult::Loaded());
    ASSERT_EQ(table_.Count(), 5);  // the third record is 新規
  }
  std::string FlagFile() const { return folder_.File("$$$_ScheduleSaveData.csv.usSndFlag"); }
  std::string CopyFile() const { return folder_.File("$$$_ScheduleSaveData.csv"); }
  // The flag lines of the flag file, without the stamp line that ends it.
  std::string FlagLines() const {
    const std::string bytes = ReadFileBytes(FlagFile());
    return bytes.substr(0, bytes.rfind('#') == std::string::npos ? bytes.size() : bytes.rfind('#'));
  }

  TempFolder folder_;
  test::FakeClock clock_{2024, 6, 1, 8, 0};
  test::MemorySettingsStore store_;
  ScheduleTable table_{clock_};
  ScheduleTable restarted_{clock_};
  SendStateFiles files_{folder_.Path()};
  SendStateFiles restartedFiles_{folder_.Path()};
};

TEST_F(SendStateTest, ARestartRestoresExactlyTheSentKindsOfTheRecordThatHadThem) {
  ASSERT_TRUE(files_.SaveSendState(table_, store_).Ok());
  EXPECT_EQ(files_.FlagPath(), FlagFile());
  EXPECT_EQ(FlagLines(), "0000\r\n0000\r\n0000\r\n0000\r\n0000\r\n");
  // Two reminders for the third record, each rewriting its one line in place.
  ASSERT_TRUE(files_.StoreSentKinds(table_, 0x0004, 2));
  ASSERT_TRUE(files_.StoreSentKinds(table_, 0x0004 | 0x0040, 2));
  EXPECT_EQ(FlagLines(), "0000\r\n0000\r\n0044\r\n0000\r\n0000\r\n");

  ASSERT_EQ(restartedFiles_.RestoreSendState(restarted_), RestoreOutcome::Restored);
  ASSERT_EQ(restarted_.Count(), 5);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(restarted_.Record(k).Subject, table_.Record(k).Subject);  // the table's own order
    EXPECT_EQ(restarted_.Record(k).SentKinds, k == 2 ? 0x0044 : 0) << k;
  }
  // The restored pair takes single-line updates again.
  EXPECT_TRUE(restartedFiles_.StoreSentKinds(restarted_, 0x0001, 4));
  EXPECT_EQ(FlagLines(), "0000\r\n0000\r\n0044\r\n0000\r\n0001\r\n");
}

TEST_F(SendStateTest, TheFlagFileEndsWithTheStampOfItsCopy) {
  ASSERT_TRUE(files_.SaveSendState(table_, store_).Ok());
  const std::string bytes = ReadFileBytes(FlagFile());
  ASSERT_EQ(bytes.size(), 5 * 6 + 1 + 16 + 2 + 2u);  // five flag lines, "#", the stamp, " 5", CR LF
  EXPECT_EQ(bytes.substr(30, 1), "#");
  EXPECT_EQ(bytes.substr(47), " 5\r\n");
  EXPECT_FALSE(std::filesystem::exists(CopyFile() + ".new"));
  EXPECT_FALSE(std::filesystem::exists(FlagFile() + ".new"));
}

// A save writes the new pair under other names, then renames the copy and then the flag file into
// place. A crash can stop it between any two of these steps; the next start finds a saved pair.
TEST_F(SendStateTest, ACrashBetweenTheStepsOfASaveLeavesAPairSavedTogether) {
  table_.RecordToChange(2).SentKinds = 0x0001;
  ASSERT_TRUE(files_.SaveSendState(table_, store_).Ok());
  const std::string oldCopy = ReadFileBytes(CopyFile());
  const std::string oldFlags = ReadFileBytes(FlagFile());
  table_.Truncate(3);  // the next state: a purge dropped two records and a reminder went out
  table_.RecordToChange(0).SentKinds = 0x0004;
  ASSERT_TRUE(files_.SaveSendState(table_, store_).Ok());
  const std::string newCopy = ReadFileBytes(CopyFile());
  const std::string newFlags = ReadFileBytes(FlagFile());

  struct Case {
    const char* stoppedAfter;
    const std::string* copy;
    const std::string* newCopyFile;  // the copy under its other name, when still there
    const std::string* newFlagFile;  // the flag file under its other name, when still there
    int count;
    std::uint16_t first;
  };
  const Case cases[] = {
      {"writing the new copy", &oldCopy, &newCopy, nullptr, 5, 0},
      {"writing the new flag file", &oldCopy, &newCopy, &newFlags, 5, 0},
      {"renaming the copy", &newCopy, nullptr, &newFlags, 3, 0x0004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stoppedAfter);
    test::WriteFileBytes(CopyFile(), *c.copy);
    test::WriteFileBytes(FlagFile(), oldFlags);
    if (c.newCopyFile) test::WriteFileBytes(CopyFile() + ".new", *c.newCopyFile);
    if (c.newFlagFile) test::WriteFileBytes(FlagFile() + ".new", *c.newFlagFile);
    ScheduleTable restarted(clock_);
    SendStateFiles files(folder_.Path());
    ASSERT_EQ(files.RestoreSendState(restarted), RestoreOutcome::Restored);
    ASSERT_EQ(restarted.Count(), c.count);
    EXPECT_EQ(restarted.Record(0).SentKinds, c.first);
    EXPECT_EQ(restarted.Record(2).SentKinds, 0x0001);
    EXPECT_FALSE(std::filesystem::exists(CopyFile() + ".new"));
    EXPECT_FALSE(std::filesystem::exists(FlagFile() + ".new"));
  }
}

// Flags that belong to another copy (a pair put together by hand, or by an older version's crash)
// are not used: marks on the wrong appointments would send reminders twice or never.
TEST_F(SendStateTest, FlagsOfAnotherCopyAreRefused) {
  ASSERT_TRUE(files_.SaveSendState(table_, store_).Ok());
  const std::string flags = ReadFileBytes(FlagFile());
  table_.RecordToChange(1).SentKinds = 0x0002;
  table_.Truncate(4);
  ASSERT_TRUE(files_.SaveSendState(table_, store_).Ok());
  test::WriteFileBytes(FlagFile(), flags);
  EXPECT_EQ(restartedFiles_.RestoreSendState(restarted_), RestoreOutcome::FlagsOfAnotherCopy);
  ASSERT_EQ(restarted_.Count(), 4);
  EXPECT_EQ(restarted_.Record(1).SentKinds, 0);
  EXPECT_FALSE(restartedFiles_.StoreSentKinds(restarted_, 1, 0));  // never into another pair's file
  EXPECT_EQ(ReadFileBytes(FlagFile()), flags);
}

TEST_F(SendStateTest, SavingKeepsTheSentKindsAndClearsTheLoadMarks) {
  table_.RecordToChange(4).SentKinds = 0xFFFF;
  ASSERT_TRUE(files_.SaveSendState(table_, store_).Ok());
  EXPECT_EQ(table_.Record(3).Options & LoadMark, 0);
  ASSERT_EQ(restartedFiles_.RestoreSendState(restarted_), RestoreOutcome::Restored);
  EXPECT_EQ(restarted_.Record(4).SentKinds, 0xFFFF);
  EXPECT_EQ(FilePermissions(FlagFile()), 0600u);
}

// `units` UTF-16 units of `pattern` repeated.
std::string Filled(const std::string& pattern, std::size_t units) {
  std::string text;
  while (Utf16Length(text) < units) text += pattern;
  return CutToCapacity(text, units + 1);
}

// Records with every text at its capacity come back field for field: lines far longer than one
// read of the reader, with doubled quotes and the number columns wherever its reads end.
TEST(SendStateCopy, EveryRecordTheTableCanHoldRoundTrips) {
  test::FakeClock clock(2024, 6, 1, 8, 0);
  test::MemorySettingsStore store;
  TempFolder folder;
  ScheduleTable table(clock);
  const std::size_t body = kBodyCapacity - 1;
  const std::size_t subject = kSubjectCapacity - 1;
  const std::size_t addresses = kAddressCapacity - 1;
  const std::vector<std::pair<std::string, std::string>> texts{
      {Filled("会議の件、\"確認\"\n次回は,午後", subject), Filled("本文です。\"引用\",\n改行の後", body)},
      {Filled("\"", subject), Filled("\"", body)},
      {Filled("予", subject), Filled("\"\"a,", body)},
      {Filled("x\"", subject), Filled("1,2,3\n", body - 1)},
  };
  for (std::size_t k = 0; k < texts.size(); ++k) {
    ScheduleRecord record;
    record.Start = LocalTime{0, 30, 9, static_cast<int>(3 + k), 5, 124, 0};
    record.StartStamp = ToMinuteStamp(table.Calendar(), record.Start);
    record.EndHour = k == 1 ? -1 : 10;
    record.EndMinute = k == 1 ? -1 : 45;
    record.Subject = texts[k].first;
    record.Body = texts[k].second;
    record.To = Filled("hanako@example.jp,", addresses);
    record.Cc = Filled("\"太郎\" <taro@example.jp>,", addresses);
    record.Bcc = Filled("b@example.jp;", addresses);
    record.Methods = static_cast<std::uint16_t>(0x1F >> k);
    record.Options = k % 2 == 0 ? OptIndividual : 0;
    record.LeadMinutes = static_cast<std::int32_t>(90 * k);
    record.LeadDays = static_cast<std::int32_t>(k);
    record.SentKinds = static_cast<std::uint16_t>(0x0041 << k);
    ASSERT_TRUE(table.Append(record));
  }
  SendStateFiles files(folder.Path());
  ASSERT_TRUE(files.SaveSendState(table, store).Ok());

  ScheduleTable restored(clock);
  SendStateFiles restarted(folder.Path());
  ASSERT_EQ(restarted.RestoreSendState(restored), RestoreOutcome::Restored);
  ASSERT_EQ(restored.Count(), table.Count());
  for (int k = 0; k < table.Count(); ++k) {
    SCOPED_TRACE(k);
    const ScheduleRecord& saved = table.Record(k);
    const ScheduleRecord& back = restored.Record(k);
    EXPECT_EQ(back.Subject, saved.Subject);
    EXPECT_EQ(back.Body, saved.Body);
    EXPECT_EQ(back.To, saved.To);
    EXPECT_EQ(back.Cc, saved.Cc);
    EXPECT_EQ(back.Bcc, saved.Bcc);
    EXPECT_EQ(back.StartStamp, saved.StartStamp);
    EXPECT_EQ(back.EndHour, saved.EndHour);
    EXPECT_EQ(back.EndMinute, saved.EndMinute);
    EXPECT_EQ(back.Methods, saved.Methods);
    EXPECT_EQ(back.Options, saved.Options);
    EXPECT_EQ(back.LeadMinutes, saved.LeadMinutes);
    EXPECT_EQ(back.LeadDays, saved.LeadDays);
    EXPECT_EQ(back.SentKinds, saved.SentKinds);
  }
}

TEST_F(SendStateTest, FirstStartWithAnEmptyWorkFolder) {
  EXPECT_EQ(restartedFiles_.RestoreSendState(restarted_), RestoreOutcome::NothingSaved);
  EXPECT_EQ(restarted_.Count(), 0);
  EXPECT_FALSE(files_.StoreSentKinds(table_, 1, 0));  // nothing saved yet: only the memory changes
  EXPECT_EQ(table_.Record(0).SentKinds, 1);
}

TEST_F(SendStateTest, ACopyThatCannotBeReadIsAFailureNotAFirstStart) {
  for (const std::string& bytes :
       {std::string("\x81\r\n"), Utf8ToCp932("予定日付,開始時刻,予定日時\r\n2024/06/01,25:00\r\n")}) {
    test::WriteFileBytes(CopyFile(), bytes);
    EXPECT_EQ(restartedFiles_.RestoreSendState(restarted_), RestoreOutcome::CopyUnreadable) << bytes;
  }
}

TEST_F(SendStateTest, MissingOrShortFlagFile) {
  table_.RecordToChange(0).SentKinds = 1;
  table_.RecordToChange(3).SentKinds = 2;
  ASSERT_TRUE(files_.SaveSendState(table_, store_).Ok());
  test::WriteFileBytes(FlagFile(), "0001\r\n0000\r\n");
  ASSERT_EQ(restartedFiles_.RestoreSendState(restarted_), RestoreOutcome::Restored);
  EXPECT_EQ(restarted_.Record(0).SentKinds, 1);
  EXPECT_EQ(restarted_.Record(3).SentKinds, 0);

  std::filesystem::remove(FlagFile());
  ScheduleTable again(clock_);
  SendStateFiles againFiles(folder_.Path());
  EXPECT_EQ(againFiles.RestoreSendState(again), RestoreOutcome::FlagsUnreadable);
  EXPECT_EQ(again.Count(), 5);
  EXPECT_EQ(again.Record(0).SentKinds, 0);
  EXPECT_FALSE(againFiles.StoreSentKinds(again, 1, 0));  // the file is gone
}

// A folder standing where a file should go makes its write fail, as a full disk would.
TEST_F(SendStateTest, ACopyThatCannotBeWrittenLeavesTheFlagFileOfTheSavedCopy) {
  table_.RecordToChange(1).SentKinds = 8;
  ASSERT_TRUE(files_.SaveSendState(table_, store_).Ok());
  const std::string flags = ReadFileBytes(FlagFile());
  std::filesystem::remove(folder_.File("$$$_ScheduleSaveData.csv"));
  std::filesystem::create_directory(folder_.File("$$$_ScheduleSaveData.csv"));

  ScheduleTable other(clock_);
  ASSERT_EQ(ReadScheduleCsv(FixturePath("schedule/week_repeated.csv"), other, LoadMode::Replace), LoadResult::Loaded());
  EXPECT_FALSE(files_.SaveSendState(other, store_).Ok());
  EXPECT_EQ(ReadFileBytes(FlagFile()), flags);
  EXPECT_FALSE(files_.StoreSentKinds(other, 1, 0));
  EXPECT_EQ(ReadFileBytes(FlagFile()), flags);
}

TEST_F(SendStateTest, AFlagFileThatCannotBeWritten) {
  std::filesystem::create_directory(FlagFile());
  EXPECT_FALSE(files_.SaveSendState(table_, store_).Ok());
  EXPECT_FALSE(files_.StoreSentKinds(table_, 1, 0));
}

TEST_F(SendStateTest, TheBackupHoldsTheTableInStartOrder) {
  EXPECT_EQ(ScheduleBackupPath(folder_.Path()), folder_.File("ScheduleBackupData.csv"));
  ASSERT_TRUE(WriteScheduleBackup(folder_.Path(), table_, store_).Ok());
  ASSERT_EQ(ReadScheduleCsv(ScheduleBackupPath(folder_.Path()), restarted_, LoadMode::Replace), LoadResult::Loaded());
  ASSERT_EQ(restarted_.Count(), 5);
  for (int k = 1; k < 5; ++k) {
    EXPECT_LE(restarted_.Record(k - 1).StartStamp, restarted_.Record(k).StartStamp);
  }
  EXPECT_FALSE(WriteScheduleBackup(folder_.File("missing"), table_, store_).Ok());
}

}  // namespace
}  // namespace yosmera
