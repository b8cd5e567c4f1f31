#include "platform/linux/FileLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::TempFolder;

TEST(FileLock, OnlyOneHolderAtATime) {
  TempFolder folder;
  const std::string path = folder.File("Yosmera_MultiRun_Gurde_Mutex");
  FileLock first(path);
  FileLock second(path);
  ASSERT_TRUE(first.TryAcquire());
  EXPECT_TRUE(first.TryAcquire());  // asking again keeps it
  EXPECT_FALSE(second.TryAcquire());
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
    const char state = held.TryAcquire() ? 'y' : 'n';
    (void)!::write(ready[1], &state, 1);
    ::pause();
    ::_exit(0);
  }
  char state = 0;
  ASSERT_EQ(::read(ready[0], &state, 1), 1);
  ASSERT_EQ(state, 'y');

  FileLock mine(path);
  EXPECT_FALSE(mine.TryAcquire());
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(mine.TryAcquire());
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(FileLock, FolderThatCannotHoldTheLockFileFails) {
  FileLock lock("/nonexistent/folder/lock");
  EXPECT_FALSE(lock.TryAcquire());
}

}  // namespace
}  // namespace yosmera
