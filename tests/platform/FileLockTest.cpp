// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/FileLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/linux/RuntimePaths.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::TempFolder;

TEST(FileLock, OnlyOneHolderAtATime) {
  TempFolder folder;
  const std::string path = folder.File("Yosmera_MultiRun_Gurde_Mutex");
  FileLock first(path);
  FileLock second(path);
  ASSERT_EQ(first.TryAcquire(), LockResult::Acquired);
  EXPECT_EQ(first.TryAcquire(), LockResult::Acquired);  // asking again keeps it
  EXPECT_EQ(second.TryAcquire(), LockResult::HeldByAnother);
}

TEST(FileLock, AProcessKilledWhileHoldingItLeavesNoLockBehind) {
  TempFolder folder;
  const std::string path = folder.File("Yosmera_MultiRun_Gurde_Mutex");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileLock held(path);
    const char state = held.TryAcquire() == LockResult::Acquired ? 'y' : 'n';
    (void)!::write(ready[1], &state, 1);
    ::pause();
    ::_exit(0);
  }
  char state = 0;
  ASSERT_EQ(::read(ready[0], &state, 1), 1);
  ASSERT_EQ(state, 'y');

  FileLock mine(path);
  EXPECT_EQ(mine.TryAcquire(), LockResult::HeldByAnother);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(mine.TryAcquire(), LockResult::Acquired);
  ::close(ready[0]);
  ::close(ready[1]);
}

// A lock that cannot be made is told apart from a running copy, with the reason.
TEST(FileLock, ALockThatCannotBeMadeSaysWhy) {
  TempFolder folder;
  std::filesystem::create_symlink(folder.File("elsewhere"), folder.File("lock"));
  const std::string cases[] = {"/nonexistent/folder/lock", folder.File("lock"), ""};
  for (const std::string& path : cases) {
    FileLock lock(path);
    EXPECT_EQ(lock.TryAcquire(), LockResult::CannotBeMade) << path;
    EXPECT_FALSE(lock.Problem().empty()) << path;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("elsewhere")));  // the link was not followed
}

// Without $XDG_RUNTIME_DIR the lock and the socket live in a folder of the user's own in the
// temporary folder. A name another user took first, or a symbolic link, is not used.
TEST(RuntimeFolder, WithoutARuntimeFolderAPrivateOneIsUsedOnlyWhenItIsTheUsersOwn) {
  TempFolder temp;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedRuntime = runtime ? runtime : "";
  const char* tmp = std::getenv("TMPDIR");
  const std::string savedTmp = tmp ? tmp : "";
  ::unsetenv("XDG_RUNTIME_DIR");
  ::setenv("TMPDIR", temp.Path().c_str(), 1);
  const std::string expected = temp.File("yosmera-" + std::to_string(::getuid()));

  EXPECT_EQ(RuntimeFolder(), expected);
  struct stat info {};
  ASSERT_EQ(::lstat(expected.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(RuntimeFilePath("Yosmera_Update"), expected + "/Yosmera_Update");

  ::chmod(expected.c_str(), 0777);  // others may enter
  EXPECT_EQ(RuntimeFolder(), "");
  std::filesystem::remove(expected);
  std::filesystem::create_directory(temp.File("trap"));
  std::filesystem::create_directory_symlink(temp.File("trap"), expected);
  EXPECT_EQ(RuntimeFolder(), "");
  EXPECT_EQ(RuntimeFilePath("Yosmera_MultiRun_Gurde_Mutex"), "");
  if (::getuid() == 0) {  // only root can give a folder to another user
    std::filesystem::remove(expected);
    std::filesystem::create_directory(expected);
    ::chmod(expected.c_str(), 0700);
    ASSERT_EQ(::chown(expected.c_str(), 4242, 4242), 0);
    EXPECT_EQ(RuntimeFolder(), "");
  }

  if (!savedRuntime.empty()) ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
  savedTmp.empty() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", savedTmp.c_str(), 1);
}

}  // namespace
}  // namespace yosmera
