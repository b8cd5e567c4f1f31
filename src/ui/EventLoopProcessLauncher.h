// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A process launcher whose wait keeps the event loop running: while a process is waited for, the
// windows repaint, the program's timers fire and the open dialog answers, as in any modal loop.
#include "platform/ProcessLauncher.h"

namespace yosmera {

class EventLoopProcessLauncher final : public ProcessLauncher {
 public:
  explicit EventLoopProcessLauncher(ProcessLauncher& launcher) : launcher_(launcher) {}

  ProcessHandle Start(const ProcessRequest& request) override { return launcher_.Start(request); }
  std::optional<int> ExitCode(ProcessHandle process) override { return launcher_.ExitCode(process); }
  // Runs a nested event loop until the process has ended or `timeoutMs` has passed.
  std::optional<int> WaitForExit(ProcessHandle process, int timeoutMs) override;
  void Stop(ProcessHandle process) override { launcher_.Stop(process); }
  void Release(ProcessHandle process) override { launcher_.Release(process); }

 private:
  ProcessLauncher& launcher_;
};

}  // namespace yosmera
