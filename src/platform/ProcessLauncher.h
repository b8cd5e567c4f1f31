// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hidden helper processes (the mail script host): started with their input and output set up,
// asked whether they still run, waited for, ended, and let go of.
#include <optional>
#include <string>
#include <vector>

namespace yosmera {

// A started process as the launcher knows it; 0 stands for none.
using ProcessHandle = int;

struct ProcessRequest {
  std::string program;                 // path of the executable
  std::vector<std::string> arguments;  // after the program's own name
  std::string input;                   // handed to standard input, followed by its end
  std::string outputFile;              // receives both output streams: a new owner-only file in
                                       // place of any old one, held (locked) until the process and
                                       // its clean-up have ended; empty: the program's own streams
  std::string removeAfterExit;         // a file deleted once the program has ended; empty: none
};

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts the program without a window, in this program's environment and current folder.
  // 0 when it cannot be started.
  virtual ProcessHandle Start(const ProcessRequest& request) = 0;
  // The exit code once the process and its clean-up have ended; nothing while it runs. Never waits.
  virtual std::optional<int> ExitCode(ProcessHandle process) = 0;
  // Waits at most `timeoutMs` for the end; nothing when the process still runs after that.
  virtual std::optional<int> WaitForExit(ProcessHandle process, int timeoutMs) = 0;
  // Ends a process that still runs, together with the processes it started, without waiting; the
  // clean-up after it still runs, and its end is still reported. Launchers whose processes
  // cannot be ended leave them running.
  virtual void Stop(ProcessHandle /*process*/) {}
  // Forgets the handle. A process that still runs is not stopped, and it is still collected when
  // it ends.
  virtual void Release(ProcessHandle process) = 0;
  // Waits at most `timeoutMs` until no process holds any of the output files any more, whoever
  // started it (also an earlier run of this program, whose processes outlive it); the files still
  // held then. A file that does not exist is held by none.
  virtual std::vector<std::string> WaitForOutputsReleased(const std::vector<std::string>& outputFiles,
                                                          int timeoutMs) = 0;
};

}  // namespace yosmera
