// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/linux/PosixProcessLauncher.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FilePermissions;
using test::ReadFileBytes;
using test::WriteFileBytes;

// True when this test process has no child at all, not even one that ended uncollected.
bool HasNoChild() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

TEST(PosixProcessLauncher, FeedsInputCapturesOutputAndCleansUpBeforeReportingTheEnd) {
  test::TempFolder folder;
  WriteFileBytes(folder.File("script"), "to be removed");
  PosixProcessLauncher launcher;
  ProcessRequest request;
  request.program = "/bin/sh";
  request.arguments = {"-c", "cat; echo ' to both' >&2; exit 3"};
  request.input = "secret";
  request.outputFile = folder.File("log");
  request.removeAfterExit = folder.File("script");
  const ProcessHandle process = launcher.Start(request);
  ASSERT_NE(process, 0);
  EXPECT_EQ(launcher.WaitForExit(process, 60000), 3);
  EXPECT_EQ(launcher.ExitCode(process), 3);
  EXPECT_EQ(ReadFileBytes(folder.File("log")), "secret to both\n");
  EXPECT_EQ(FilePermissions(folder.File("log")), 0600u);
  EXPECT_FALSE(std::filesystem::exists(folder.File("script")));
  launcher.Release(process);
  EXPECT_TRUE(HasNoChild());
}

TEST(PosixProcessLauncher, LeavesNoChildBehindWhenAProcessIsLetGo) {
  test::TempFolder folder;
  const std::string fifo = folder.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  PosixProcessLauncher launcher;
  ProcessRequest request;
  request.program = "/bin/sh";
  request.arguments = {"-c", "read line < \"$0\"", fifo};
  const ProcessHandle process = launcher.Start(request);
  ASSERT_NE(process, 0);
  EXPECT_EQ(launcher.ExitCode(process), std::nullopt);
  EXPECT_TRUE(HasNoChild()) << "the process belongs to the system's reaper, not to the program";
  launcher.Release(process);
  std::ofstream(fifo) << "end\n";  // lets the process end; nobody here has to collect it
  EXPECT_TRUE(HasNoChild());
}

// A stop ends the program and every process it started (the script host's sendmail), and the
// clean-up still runs. The program and its children write into a FIFO that this test reads: it
// reports its end only once nobody holds it open any more.
TEST(PosixProcessLauncher, StopEndsTheProgramWithWhatItStartedAndStillCleansUp) {
  struct Case {
    const char* script;
    int exitCode;
  };
  const Case cases[] = {
      {"sleep 1000 & echo started; wait", 128 + SIGTERM},
      {"trap '' TERM; sleep 1000 & echo started; wait", 128 + SIGKILL},  // deaf to the polite stop
  };
  for (const Case& c : cases) {
    test::TempFolder folder;
    const std::string output = folder.File("output");
    ASSERT_EQ(mkfifo(output.c_str(), 0600), 0);
    const int reader = open(output.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    WriteFileBytes(folder.File("script"), "to be removed");
    PosixProcessLauncher launcher;
    ProcessRequest request;
    request.program = "/bin/sh";
    request.arguments = {"-c", c.script};
    request.outputFile = output;
    request.removeAfterExit = folder.File("script");
    const ProcessHandle process = launcher.Start(request);
    ASSERT_NE(process, 0);
    pollfd ready{reader, POLLIN, 0};
    char started[16] = "";
    ASSERT_EQ(poll(&ready, 1, 60000), 1) << c.script;
    EXPECT_EQ(read(reader, started, sizeof started), 8);

    launcher.Stop(process);
    EXPECT_EQ(launcher.WaitForExit(process, 60000), c.exitCode) << c.script;
    EXPECT_FALSE(std::filesystem::exists(folder.File("script")));
    ASSERT_EQ(poll(&ready, 1, 60000), 1) << "the started sleep still holds the output";
    EXPECT_EQ(read(reader, started, sizeof started), 0);
    close(reader);
    launcher.Release(process);
  }
}

TEST(PosixProcessLauncher, ReportsProgramsThatCannotRun) {
  test::TempFolder folder;
  PosixProcessLauncher launcher;
  ProcessRequest request;
  request.program = folder.File("missing");
  EXPECT_EQ(launcher.Start(request), 0);

  // An executable file that is no program: the reason lands in the output, as a script error would.
  request.program = folder.File("not-a-program");
  WriteFileBytes(request.program,
                 "\x7f"
                 "ELF?");
  chmod(request.program.c_str(), 0700);
  request.outputFile = folder.File("log");
  const ProcessHandle process = launcher.Start(request);
  ASSERT_NE(process, 0);
  EXPECT_EQ(launcher.WaitForExit(process, 60000), ENOEXEC);
  EXPECT_EQ(ReadFileBytes(folder.File("log")), "cannot run " + request.program + "\n");
  launcher.Release(process);
}

}  // namespace
}  // namespace yosmera
