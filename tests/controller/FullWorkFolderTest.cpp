// SPDX-License-Identifier: GPL-3.0-or-later
// A work folder whose file system is full: nothing is marked sent that was not sent, and each
// failed save says why. The folder is a small file system of its own, mounted in a private mount
// namespace where the test may do so (as root); elsewhere the test is skipped.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "controller/ControllerHarness.h"

namespace yosmera::test {
namespace {

class FullWorkFolderTest : public ControllerHarness {
 protected:
  void SetUp() override {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", work.Path().c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0) {
      GTEST_SKIP() << "no file system of its own can be mounted here";
    }
    mounted_ = true;
  }
  void MakeReadOnly() { ASSERT_EQ(::mount(nullptr, work.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0); }
  void TearDown() override {
    if (mounted_) ::umount2(work.Path().c_str(), MNT_DETACH);
  }
  // Takes every free block of the work folder's file system.
  void Fill() {
    std::ofstream filler(work.File("filler"), std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }
  void Free() { std::filesystem::remove(work.File("filler")); }

 private:
  bool mounted_ = false;
};

TEST_F(FullWorkFolderTest, RemindersWaitForSpaceAndEveryFailedSaveSaysWhy) {
  clock.Set(2026, 12, 14, 10, 0, 0);
  store.WriteText(kScheduleControlSection, "BatchDateTime", "2026/12/14 09:00");
  StartRunning();
  for (const char* subject : {"一", "二", "三"}) AddAppointment(14, 10, 0, subject);
  ASSERT_TRUE(state->sendState.Save(state->table));
  const std::string savedCopy = ReadFileBytes(work.File("$$$_ScheduleSaveData.csv"));

  Fill();
  Run(60);
  EXPECT_TRUE(Logged("送信中のメールの記録に失敗しました。(No space left on device)"));
  EXPECT_TRUE(Logged("スケジュール通知メールの送信に失敗しました。(送信中のメールを記録出来ません)"));
  EXPECT_EQ(MailCount(), 0u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Table().Record(k).SentKinds, 0) << k;
  Table().RecordToChange(0).Subject = "変更";
  EXPECT_FALSE(state->sendState.Save(state->table));
  EXPECT_EQ(Log().back(), "スケジュール通知状態の保存に失敗しました。(No space left on device)");
  EXPECT_EQ(ReadFileBytes(work.File("$$$_ScheduleSaveData.csv")), savedCopy);

  Free();
  Run(3600);
  for (std::size_t mail = 1; mail <= 3; ++mail) {
    EXPECT_EQ(MailCount(), mail);
    launcher.EndAll(0);
    Run(10);
  }
  EXPECT_EQ(MailCount(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Table().Record(k).SentKinds, 1) << k;
}

// An appointment that the daily reading or an external update loaded while the send state could
// not be saved is read again at the next start, and its reminder goes out once.
TEST_F(FullWorkFolderTest, AnAppointmentLoadedWhileTheStateCouldNotBeSavedIsMailedAfterARestart) {
  struct Load {
    const char* name;
    int dailyReading;  // whether the daily run reads the file (the restarted one has run already)
    std::function<void()> load;
  };
  const std::vector<Load> loads{
      {"daily reading", 1, [this] { Run(70); }},
      {"external update", 0, [this] { controller->OnExternalUpdate(0); }},
  };
  for (const auto& [name, dailyReading, load] : loads) {
    SCOPED_TRACE(name);
    Free();
    for (const auto& entry : std::filesystem::directory_iterator(work.Path())) std::filesystem::remove(entry.path());
    launcher.EndAll(0);
    clock.Set(2026, 12, 14, 8, 59, 0);
    store.WriteText(kScheduleControlSection, "BatchDateTime", "2026/12/13 09:00");
    store.WriteInt(kBaseSection, "DataAutoRead", dailyReading);
    store.WriteInt(kNoticeSection, "DayScheduleTime", 9 * 60);
    const std::string schedule = WriteSchedule("schedule.csv", {Line(14, "12:00", "既存", "1,0,0,0,0")});
    store.WriteText(kBaseSection, "ScheduleFile", schedule);
    StartRunning();
    controller->OnExternalUpdate(0);
    ASSERT_EQ(Table().Count(), 1);
    const std::string changed =
        WriteSchedule("changed.csv", {Line(14, "12:00", "既存", "1,0,0,0,0"), Line(14, "11:00", "追加", "1,0,0,0,0")});

    Fill();
    std::filesystem::rename(changed, schedule);
    load();
    EXPECT_TRUE(Logged("スケジュール通知状態の保存に失敗しました。(No space left on device)"));
    EXPECT_EQ(Table().Count(), 2);

    Free();
    const std::size_t mailsBefore = MailCount();
    StartRunning();
    EXPECT_TRUE(Logged("スケジュール通知状態の保存に失敗していたため読み込みます。(" + schedule + ")"));
    ASSERT_EQ(Table().Count(), 2);
    clock.Set(2026, 12, 14, 10, 59, 55);
    Run(15);
    ASSERT_EQ(MailCount(), mailsBefore + 1);
    EXPECT_NE(Script(MailCount() - 1).find("追加"), std::string::npos);
    launcher.EndAll(0);
    Run(3600);
    EXPECT_EQ(MailCount(), mailsBefore + 2);  // the other one, at 12:00
    launcher.EndAll(0);
    Run(60);
    EXPECT_EQ(MailCount(), mailsBefore + 2);
  }
}

// A folder that takes no write at all: each failed save is logged once with its reason, and the
// retry list, empty, is no failure.
TEST_F(FullWorkFolderTest, AReadOnlyFolderLogsOnlyTheSavesThatFailed) {
  Start();
  AddAppointment(15, 10, 0, "明日");
  MakeReadOnly();
  const std::size_t before = Log().size();
  EXPECT_FALSE(state->sendState.Save(state->table));
  EXPECT_EQ(LogSince(before),
            std::vector<std::string>{"スケジュール通知状態の保存に失敗しました。(Read-only file system)"});
}

}  // namespace
}  // namespace yosmera::test
