// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <map>

#include "platform/ProcessLauncher.h"

namespace yosmera {

// Starts each process through a short-lived child that forks the real worker and exits at once,
// so the worker belongs to the system's reaper: a process that the program lets go of is still
// collected when it ends, and the program never holds a zombie. The worker runs the program in a
// process group of its own, waits for it, removes the file it was asked to remove and then
// reports the exit code through a pipe. A socket the other way carries a stop, which the worker
// carries out on the group: only the worker knows for sure that the group is still the program's.
// The two are the handle's only ties to the process. The output file is created and locked (flock)
// before the first fork, and the lock lives as long as the worker and the program hold the file,
// so whoever finds it unlocked knows that no process of it runs or ever will.
class PosixProcessLauncher final : public ProcessLauncher {
 public:
  PosixProcessLauncher() = default;
  ~PosixProcessLauncher() override;
  PosixProcessLauncher(const PosixProcessLauncher&) = delete;
  PosixProcessLauncher& operator=(const PosixProcessLauncher&) = delete;

  ProcessHandle Start(const ProcessRequest& request) override;
  std::optional<int> ExitCode(ProcessHandle process) override;
  std::optional<int> WaitForExit(ProcessHandle process, int timeoutMs) override;
  // SIGTERM to the program's process group, SIGKILL two seconds later if it still runs.
  void Stop(ProcessHandle process) override;
  void Release(ProcessHandle process) override;
  std::vector<std::string> WaitForOutputsReleased(const std::vector<std::string>& outputFiles, int timeoutMs) override;

 private:
  struct Running {
    int statusFd = -1;
    int stopFd = -1;
    std::optional<int> exitCode;
  };
  std::optional<int> Collect(Running& running, int timeoutMs);

  std::map<ProcessHandle, Running> running_;
  ProcessHandle lastHandle_ = 0;
};

}  // namespace yosmera
