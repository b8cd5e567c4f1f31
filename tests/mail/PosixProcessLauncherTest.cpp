// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// Reads what a process writes into the FIFO at `path`, once it has written it (at most a minute).
std::string ReadFifo(int reader, std::size_t size) {
  pollfd ready{reader, POLLIN, 0};
  std::string text(size, '\0');
  if (poll(&ready, 1, 60000) != 1) return {};
  const ssize_t got = read(reader, text.data(), text.size());
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

// A stop ends the program and every process it started (the script host's sendmail), and the
// clean-up still runs. The program tells through a FIFO that it has started its child; the output
// file, which the child holds too, is let go of only once nobody holds it any more.
TEST(PosixProcessLauncher, StopEndsTheProgramWithWhatItStartedAndStillCleansUp) {
  struct Case {
    const char* script;
    int exitCode;
  };
  const Case cases[] = {
      {"sleep 1000 & echo started > \"$0\"; wait", 128 + SIGTERM},
      {"trap '' TERM; sleep 1000 & echo started > \"$0\"; wait", 128 + SIGKILL},  // deaf to the polite stop
  };
  for (const Case& c : cases) {
    test::TempFolder folder;
    const std::string started = folder.File("started");
    ASSERT_EQ(mkfifo(started.c_str(), 0600), 0);
    const int reader = open(started.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    WriteFileBytes(folder.File("script"), "to be removed");
    PosixProcessLauncher launcher;
    ProcessRequest request;
    request.program = "/bin/sh";
    request.arguments = {"-c", c.script, started};
    request.outputFile = folder.File("output");
    request.removeAfterExit = folder.File("script");
    const ProcessHandle process = launcher.Start(request);
    ASSERT_NE(process, 0);
    EXPECT_EQ(ReadFifo(reader, 16), "started\n") << c.script;
    close(reader);

    launcher.Stop(process);
    EXPECT_EQ(launcher.WaitForExit(process, 60000), c.exitCode) << c.script;
    EXPECT_FALSE(std::filesystem::exists(folder.File("script")));
    EXPECT_EQ(launcher.WaitForOutputsReleased({request.outputFile}, 60000), std::vector<std::string>())
        << "the started sleep still holds the output";
    launcher.Release(process);
  }
}

// Another run of the program (here: another launcher) tells whether a process still writes an
// output file, and waits for its end; a new process on the same output file gets a new file, so
// the old one never writes into the new one's.
TEST(PosixProcessLauncher, AnOutputFileIsHeldWhileItsProcessRunsWhoeverAsks) {
  test::TempFolder folder;
  const std::string go = folder.File("go");
  ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
  PosixProcessLauncher earlier;
  ProcessRequest request;
  request.program = "/bin/sh";
  request.arguments = {"-c", "echo first; read line < \"$0\"; echo late", go};
  request.outputFile = folder.File("output");
  const ProcessHandle first = earlier.Start(request);
  ASSERT_NE(first, 0);
  earlier.Release(first);  // the earlier run ends; its process runs on

  PosixProcessLauncher later;
  const std::vector<std::string> files = {request.outputFile, folder.File("never-written")};
  EXPECT_EQ(later.WaitForOutputsReleased(files, 0), std::vector<std::string>{request.outputFile});
  const std::string firstOutput = folder.File("first-output");
  ASSERT_EQ(rename(request.outputFile.c_str(), firstOutput.c_str()), 0);
  ASSERT_EQ(link(firstOutput.c_str(), request.outputFile.c_str()), 0);

  request.arguments = {"-c", "echo second"};
  const ProcessHandle second = later.Start(request);
  ASSERT_NE(second, 0);
  EXPECT_EQ(later.WaitForExit(second, 60000), 0);
  later.Release(second);
  EXPECT_EQ(later.WaitForOutputsReleased({request.outputFile}, 60000), std::vector<std::string>());

  std::ofstream(go) << "end\n";  // the first process writes on, into its own file, and ends
  EXPECT_EQ(later.WaitForOutputsReleased({firstOutput}, 60000), std::vector<std::string>());
  EXPECT_EQ(ReadFileBytes(firstOutput), "first\nlate\n");
  EXPECT_EQ(ReadFileBytes(request.outputFile), "second\n");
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
