// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempFolder.h"

// The tests' own environment, which Environment copies as the starting point for the child's
// variables.
extern char** environ;

namespace yosmera::test {
namespace {

// The variables of this process with `changes` applied, as "NAME=VALUE" entries.
std::vector<std::string> Environment(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool changed = false;
    // A variable named in changes is dropped here and appended with its new value below, so no
    // name appears twice: HOME=/x with change {HOME, /y} gives a single HOME=/y.
    for (const auto& change : changes) changed = changed || change.first == name;
    if (!changed) entries.push_back(text);
  }
  for (const auto& [name, value] : changes) entries.push_back(name + "=" + value);
  return entries;
}

// The pointers point into texts, which must outlive them and must not be resized in the meantime.
// The trailing nullptr ends the list, as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                         const std::vector<std::pair<std::string, std::string>>& environment, int timeoutSeconds) {
  TempFolder streams;
  const std::string outPath = streams.File("out");
  const std::string errPath = streams.File("err");
  // The program path doubles as argv[0].
  std::vector<std::string> argTexts{program};
  argTexts.insert(argTexts.end(), args.begin(), args.end());
  std::vector<std::string> envTexts = Environment(environment);
  // Both lists are built in the parent before fork, and the child only passes them to execve.
  const std::vector<char*> argv = Pointers(argTexts);
  const std::vector<char*> envp = Pointers(envTexts);

  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = ::open("/dev/null", O_RDONLY);
    // If changing folder, opening either stream file or /dev/null, or any redirection fails,
    // execve is skipped. A failed execve also falls through to _exit(127).
    if (::chdir(folder.c_str()) == 0 && out >= 0 && err >= 0 && in >= 0 && ::dup2(in, 0) == 0 && ::dup2(out, 1) == 1 &&
        ::dup2(err, 2) == 2) {
      ::execve(program.c_str(), argv.data(), envp.data());
    }
    ::_exit(127);
  }
  ProgramResult result;
  // fork failed: status stays -1 and out and err stay empty.
  if (child < 0) return result;
  // The process's descriptor becomes readable when it ends.
  const int process = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  pollfd ended{process, POLLIN, 0};
  // The time-out is in whole seconds, so 30 becomes 30000 ms. If pidfd_open failed, inTime is
  // false and the child is killed at once.
  const bool inTime = process >= 0 && ::poll(&ended, 1, timeoutSeconds * 1000) == 1;
  if (!inTime) ::kill(child, SIGKILL);
  if (process >= 0) ::close(process);
  int status = 0;
  // waitpid reaps the child in every case. A status is kept only when the child exited by itself
  // in time, so a killed, signalled or late program keeps -1.
  if (::waitpid(child, &status, 0) == child && inTime && WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  }
  // Read while streams still exists, before its destructor removes the folder with both files.
  result.out = ReadFileBytes(outPath);
  result.err = ReadFileBytes(errPath);
  return result;
}

}  // namespace yosmera::test
