// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real launcher, except that asking for the exit code waits for the end, so a test sees a
// mail's run through without a clock of its own or retries.
#include <optional>

#include "platform/linux/PosixProcessLauncher.h"

namespace yosmera::test {

class WaitingLauncher final : public ProcessLauncher {
 public:
  ProcessHandle Start(const ProcessRequest& request) override { return real_.Start(request); }
  std::optional<int> ExitCode(ProcessHandle process) override {
    return waitForEnd ? real_.WaitForExit(process, 120000) : real_.ExitCode(process);
  }
  std::optional<int> WaitForExit(ProcessHandle process, int timeoutMs) override {
    return real_.WaitForExit(process, timeoutMs);
  }
  // Waits for the stopped process here, while the handle is still held.
  void Stop(ProcessHandle process) override {
    real_.Stop(process);
    exitAfterStop = real_.WaitForExit(process, 120000);
  }
  void Release(ProcessHandle process) override { real_.Release(process); }
  std::vector<std::string> WaitForOutputsReleased(const std::vector<std::string>& outputFiles, int timeoutMs) override {
    return real_.WaitForOutputsReleased(outputFiles, timeoutMs);
  }

  bool waitForEnd = true;
  std::optional<int> exitAfterStop;

 private:
  PosixProcessLauncher real_;
};

}  // namespace yosmera::test
