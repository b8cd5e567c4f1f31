// SPDX-License-Identifier: GPL-3.0-or-later
// A work folder whose file system is full: nothing is marked sent that was not sent, and each
// failed save says why. The folder is a small file system of its own, mounted in a private mount
// namespace where the test may do so (as root); elsewhere the test is skipped.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>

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
  EXPECT_TRUE(Logged("スケジュール通知メールの送信に失敗しました。(" + work.File("$$$_MailCtrl_100a.vbs") +
                     ": No space left on device)"));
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
