#include "schedule/SendState.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "schedule/ScheduleBackup.h"
#include "schedule/ScheduleCsvReader.h"
#include "support/FakeClock.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FixturePath;
using test::ReadFileBytes;
using test::TempFolder;

class SendStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ReadScheduleCsv(FixturePath("schedule/week_update.csv"), table_, LoadMode::Replace), 0);
    ASSERT_EQ(ReadScheduleCsv(FixturePath("schedule/week_original.csv"), table_, LoadMode::Merge), 0);
    ASSERT_EQ(table_.Count(), 5);  // the third record is 新規
  }
  std::string FlagFile() const { return folder_.File("$$$_ScheduleSaveData.csv.usSndFlag"); }

  TempFolder folder_;
  test::FakeClock clock_{2024, 6, 1, 8, 0};
  test::MemorySettingsStore store_;
  ScheduleTable table_{clock_};
  ScheduleTable restarted_{clock_};
  SendStateFiles files_{folder_.Path()};
  SendStateFiles restartedFiles_{folder_.Path()};
};

TEST_F(SendStateTest, ARestartRestoresExactlyTheSentKindsOfTheRecordThatHadThem) {
  ASSERT_EQ(files_.SaveSendState(table_, store_), 0);
  EXPECT_EQ(files_.FlagPath(), FlagFile());
  EXPECT_EQ(ReadFileBytes(FlagFile()), "0000\r\n0000\r\n0000\r\n0000\r\n0000\r\n");
  // Two reminders for the third record, each rewriting its one line in place.
  ASSERT_EQ(files_.StoreSentKinds(table_, 0x0004, 2), 0);
  ASSERT_EQ(files_.StoreSentKinds(table_, 0x0004 | 0x0040, 2), 0);
  EXPECT_EQ(ReadFileBytes(FlagFile()), "0000\r\n0000\r\n0044\r\n0000\r\n0000\r\n");

  ASSERT_EQ(restartedFiles_.RestoreSendState(restarted_), 0);
  ASSERT_EQ(restarted_.Count(), 5);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(restarted_.Record(k).Subject, table_.Record(k).Subject);  // the table's own order
    EXPECT_EQ(restarted_.Record(k).SentKinds, k == 2 ? 0x0044 : 0) << k;
  }
  // The restored pair takes single-line updates again.
  EXPECT_EQ(restartedFiles_.StoreSentKinds(restarted_, 0x0001, 4), 0);
  EXPECT_EQ(ReadFileBytes(FlagFile()), "0000\r\n0000\r\n0044\r\n0000\r\n0001\r\n");
}

TEST_F(SendStateTest, SavingKeepsTheSentKindsAndClearsTheLoadMarks) {
  table_.Record(4).SentKinds = 0xFFFF;
  ASSERT_EQ(files_.SaveSendState(table_, store_), 0);
  EXPECT_EQ(table_.Record(3).Options & LoadMark, 0);
  ASSERT_EQ(restartedFiles_.RestoreSendState(restarted_), 0);
  EXPECT_EQ(restarted_.Record(4).SentKinds, 0xFFFF);
  struct stat info {};
  ASSERT_EQ(::stat(FlagFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SendStateTest, FirstStartWithAnEmptyWorkFolder) {
  EXPECT_EQ(restartedFiles_.RestoreSendState(restarted_), -1);
  EXPECT_EQ(restarted_.Count(), 0);
  EXPECT_EQ(files_.StoreSentKinds(table_, 1, 0), -1);  // nothing saved yet: only the memory changes
  EXPECT_EQ(table_.Record(0).SentKinds, 1);
}

TEST_F(SendStateTest, MissingOrShortFlagFile) {
  table_.Record(0).SentKinds = 1;
  table_.Record(3).SentKinds = 2;
  ASSERT_EQ(files_.SaveSendState(table_, store_), 0);
  test::WriteFileBytes(FlagFile(), "0001\r\n0000\r\n");
  ASSERT_EQ(restartedFiles_.RestoreSendState(restarted_), 0);
  EXPECT_EQ(restarted_.Record(0).SentKinds, 1);
  EXPECT_EQ(restarted_.Record(3).SentKinds, 0);

  std::filesystem::remove(FlagFile());
  ScheduleTable again(clock_);
  SendStateFiles againFiles(folder_.Path());
  EXPECT_EQ(againFiles.RestoreSendState(again), -2);
  EXPECT_EQ(again.Count(), 5);
  EXPECT_EQ(again.Record(0).SentKinds, 0);
  EXPECT_EQ(againFiles.StoreSentKinds(again, 1, 0), -1);  // the file is gone
}

// A folder standing where a file should go makes its write fail, as a full disk would.
TEST_F(SendStateTest, ACopyThatCannotBeWrittenLeavesTheFlagFileOfTheSavedCopy) {
  table_.Record(1).SentKinds = 8;
  ASSERT_EQ(files_.SaveSendState(table_, store_), 0);
  const std::string flags = ReadFileBytes(FlagFile());
  std::filesystem::remove(folder_.File("$$$_ScheduleSaveData.csv"));
  std::filesystem::create_directory(folder_.File("$$$_ScheduleSaveData.csv"));

  ScheduleTable other(clock_);
  ASSERT_EQ(ReadScheduleCsv(FixturePath("schedule/week_repeated.csv"), other, LoadMode::Replace), 0);
  EXPECT_EQ(files_.SaveSendState(other, store_), -1);
  EXPECT_EQ(ReadFileBytes(FlagFile()), flags);
  EXPECT_EQ(files_.StoreSentKinds(other, 1, 0), -1);
  EXPECT_EQ(ReadFileBytes(FlagFile()), flags);
}

TEST_F(SendStateTest, AFlagFileThatCannotBeWritten) {
  std::filesystem::create_directory(FlagFile());
  EXPECT_EQ(files_.SaveSendState(table_, store_), -2);
  EXPECT_EQ(files_.StoreSentKinds(table_, 1, 0), -1);
}

TEST_F(SendStateTest, TheBackupHoldsTheTableInStartOrder) {
  EXPECT_EQ(ScheduleBackupPath(folder_.Path()), folder_.File("ScheduleBackupData.csv"));
  ASSERT_EQ(WriteScheduleBackup(folder_.Path(), table_, store_), 0);
  ASSERT_EQ(ReadScheduleCsv(ScheduleBackupPath(folder_.Path()), restarted_, LoadMode::Replace), 0);
  ASSERT_EQ(restarted_.Count(), 5);
  for (int k = 1; k < 5; ++k) {
    EXPECT_LE(restarted_.Record(k - 1).StartStamp, restarted_.Record(k).StartStamp);
  }
  EXPECT_EQ(WriteScheduleBackup(folder_.File("missing"), table_, store_), -1);
}

}  // namespace
}  // namespace yosmera
