// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/PosixProcessLauncher.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

#include "common/FileOperationHook.h"

extern char** environ;

namespace yosmera {
namespace {

// Exit code reported when the worker vanished without telling the program's exit code.
constexpr int kLostExitCode = 255;
// How long a stopped program may take over its end before it is killed.
constexpr int kStopGraceMs = 2000;
// The worker's descriptors besides the standard streams.
constexpr int kStatusFd = 3;
constexpr int kStopFd = 4;

// Everything the children need, prepared before the fork: after it only async-signal-safe calls
// are allowed, since other threads of the program may hold locks that the children would inherit.
struct ChildPlan {
  const char* program = nullptr;
  std::vector<char*> argv;
  const char* removeAfterExit = nullptr;
  std::string startFailure;  // written to the error stream when the program cannot be run
  int outputFd = -1;         // -1: the program's own streams
  int inputFd = -1;
  int statusFd = -1;
  int stopFd = -1;
};

void WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Moves the standard streams into place and closes everything else, so the process holds no
// descriptor of the program (a test runner or a terminal waits for those to close).
bool ArrangeDescriptors(const ChildPlan& plan) {
  const int output = plan.outputFd;
  // Copies above the final places first, so that no move overwrites a descriptor still to move.
  const int input = ::fcntl(plan.inputFd, F_DUPFD_CLOEXEC, kStopFd + 1);
  const int status = ::fcntl(plan.statusFd, F_DUPFD_CLOEXEC, kStopFd + 1);
  const int stop = ::fcntl(plan.stopFd, F_DUPFD_CLOEXEC, kStopFd + 1);
  if (input < 0 || status < 0 || stop < 0 || ::dup2(input, 0) < 0) return false;
  if (output >= 0 && (::dup2(output, 1) < 0 || ::dup2(output, 2) < 0)) return false;
  if (::dup2(status, kStatusFd) < 0 || ::fcntl(kStatusFd, F_SETFD, FD_CLOEXEC) < 0) return false;
  if (::dup2(stop, kStopFd) < 0 || ::fcntl(kStopFd, F_SETFD, FD_CLOEXEC) < 0) return false;
  ::close_range(kStopFd + 1, UINT_MAX, 0);
  return true;
}

// Waits for the program's end. A byte on the stop channel ends the program's process group:
// politely first, then for good once the grace has passed. The end of the channel (the program let
// go of the process, or ended itself) only stops the watching. Without pidfds (kernels before 5.3)
// the worker just waits.
int WaitForProgram(pid_t child) {
  // The system call itself: this C library's header declares its wrapper without C linkage.
  const int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  pollfd watched[] = {{pidFd, POLLIN, 0}, {kStopFd, POLLIN, 0}};
  int timeoutMs = -1;
  while (pidFd >= 0) {
    const int ready = ::poll(watched, 2, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || watched[0].revents != 0) break;
    if (ready == 0) {
      ::kill(-child, SIGKILL);
      timeoutMs = -1;
      continue;
    }
    char request = 0;
    if (::read(kStopFd, &request, 1) == 1) {
      ::kill(-child, SIGTERM);
      timeoutMs = kStopGraceMs;
    }
    watched[1].fd = -1;
  }
  if (pidFd >= 0) ::close(pidFd);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

[[noreturn]] void RunWorker(const ChildPlan& plan) {
  ::setsid();
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (!ArrangeDescriptors(plan)) {
    const int code = errno;
    WriteAll(plan.statusFd, &code, sizeof code);
    ::_exit(0);
  }
  const pid_t child = ::_Fork();
  if (child == 0) {
    // A group of its own, so that a stop also reaches what the program started (sendmail).
    ::setpgid(0, 0);
    ::execve(plan.program, plan.argv.data(), environ);
    const int reason = errno;
    WriteAll(2, plan.startFailure.data(), plan.startFailure.size());
    ::_exit(reason);  // the exit code names the reason, as the script host's own codes do
  }
  int code = errno;
  if (child > 0) {
    ::setpgid(child, child);  // also here: a stop may come before the child has run
    code = WaitForProgram(child);
  }
  if (plan.removeAfterExit) ::unlink(plan.removeAfterExit);
  WriteAll(kStatusFd, &code, sizeof code);
  ::_exit(0);
}

// A new output file in place of the old one, locked before any process of it exists: a process of
// an earlier run that still writes into the old file keeps that file to itself.
int OpenLockedOutput(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether a process still holds the output file; false also when it does not exist.
bool OutputHeld(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

// Hands the whole input to a pipe before the process starts; it is small (a password at most).
int InputPipe(const std::string& input) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  const ssize_t written = input.empty() ? 0 : ::write(fds[1], input.data(), input.size());
  ::close(fds[1]);
  if (written != static_cast<ssize_t>(input.size()) || ::fcntl(fds[0], F_SETFL, 0) != 0) {
    ::close(fds[0]);
    return -1;
  }
  return fds[0];
}

}  // namespace

PosixProcessLauncher::~PosixProcessLauncher() {
  for (auto& [handle, running] : running_) {
    ::close(running.statusFd);
    ::close(running.stopFd);
  }
}

ProcessHandle PosixProcessLauncher::Start(const ProcessRequest& request) {
  if (::access(request.program.c_str(), X_OK) != 0) return 0;
  std::vector<std::string> args{request.program};
  args.insert(args.end(), request.arguments.begin(), request.arguments.end());
  ChildPlan plan;
  plan.program = request.program.c_str();
  for (std::string& arg : args) plan.argv.push_back(arg.data());
  plan.argv.push_back(nullptr);
  if (!request.removeAfterExit.empty()) plan.removeAfterExit = request.removeAfterExit.c_str();
  plan.startFailure = "cannot run " + request.program + "\n";

  if (!request.outputFile.empty()) {
    CountFileOperation();
    plan.outputFd = OpenLockedOutput(request.outputFile);
    if (plan.outputFd < 0) return 0;
  }
  // Whatever happens from here on, the program lets go of the output file: the lock stays with the
  // processes that share it, or goes with the file when none was started.
  const auto closeOutput = [&plan] {
    if (plan.outputFd >= 0) ::close(plan.outputFd);
  };
  plan.inputFd = InputPipe(request.input);
  if (plan.inputFd < 0) {
    closeOutput();
    return 0;
  }
  // The stop channel is a socket, so that a stop sent after the worker has gone raises no SIGPIPE.
  int status[2];
  int stop[2];
  if (::pipe2(status, O_CLOEXEC) != 0) {
    ::close(plan.inputFd);
    closeOutput();
    return 0;
  }
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, stop) != 0) {
    ::close(plan.inputFd);
    closeOutput();
    ::close(status[0]);
    ::close(status[1]);
    return 0;
  }
  plan.statusFd = status[1];
  plan.stopFd = stop[1];
  const pid_t starter = ::fork();
  if (starter == 0) {
    const pid_t worker = ::_Fork();
    if (worker == 0) RunWorker(plan);
    ::_exit(worker < 0 ? 1 : 0);
  }
  ::close(plan.inputFd);
  closeOutput();
  ::close(status[1]);
  ::close(stop[1]);
  int starterStatus = 0;
  if (starter > 0) {
    while (::waitpid(starter, &starterStatus, 0) < 0 && errno == EINTR) {
    }
  }
  if (starter < 0 || !WIFEXITED(starterStatus) || WEXITSTATUS(starterStatus) != 0) {
    ::close(status[0]);
    ::close(stop[0]);
    return 0;
  }
  const ProcessHandle handle = ++lastHandle_;
  running_[handle] = Running{status[0], stop[0], std::nullopt};
  // A process that writes to the disk has started: a crash test ends the program here too.
  CountFileOperation();
  return handle;
}

std::optional<int> PosixProcessLauncher::Collect(Running& running, int timeoutMs) {
  if (running.exitCode) return running.exitCode;
  pollfd ready{running.statusFd, POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int rc = ::poll(&ready, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    if (rc > 0) break;
    if (rc == 0 || errno != EINTR) return std::nullopt;
  }
  int code = 0;
  ssize_t got = 0;
  while ((got = ::read(running.statusFd, &code, sizeof code)) < 0 && errno == EINTR) {
  }
  running.exitCode = got == static_cast<ssize_t>(sizeof code) ? code : kLostExitCode;
  return running.exitCode;
}

std::optional<int> PosixProcessLauncher::ExitCode(ProcessHandle process) { return WaitForExit(process, 0); }

std::optional<int> PosixProcessLauncher::WaitForExit(ProcessHandle process, int timeoutMs) {
  const auto found = running_.find(process);
  if (found == running_.end()) return std::nullopt;
  return Collect(found->second, timeoutMs);
}

void PosixProcessLauncher::Stop(ProcessHandle process) {
  const auto found = running_.find(process);
  if (found == running_.end() || found->second.exitCode) return;
  const char request = 1;
  ::send(found->second.stopFd, &request, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

std::vector<std::string> PosixProcessLauncher::WaitForOutputsReleased(const std::vector<std::string>& outputFiles,
                                                                      int timeoutMs) {
  // The last close of a held output file is when its lock goes: each is watched for it before it
  // is asked, so that no end falls between the question and the watch.
  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  std::vector<std::string> held;
  for (const std::string& file : outputFiles) {
    if (watch >= 0) ::inotify_add_watch(watch, file.c_str(), IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF);
    if (OutputHeld(file)) held.push_back(file);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!held.empty() && watch >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd ready{watch, POLLIN, 0};
    const int rc = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (rc < 0 && errno != EINTR) break;
    char events[4096];
    while (::read(watch, events, sizeof events) > 0) {
    }
    std::erase_if(held, [](const std::string& file) { return !OutputHeld(file); });
  }
  if (watch >= 0) ::close(watch);
  return held;
}

void PosixProcessLauncher::Release(ProcessHandle process) {
  const auto found = running_.find(process);
  if (found == running_.end()) return;
  ::close(found->second.statusFd);
  ::close(found->second.stopFd);
  running_.erase(found);
}

}  // namespace yosmera
