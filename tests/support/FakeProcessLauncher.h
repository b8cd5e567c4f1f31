// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ProcessLauncher.h"

namespace yosmera::test {

// Processes that run until the test ends them. Keeps every request, wait, stop and release. A
// process asked to record its progress (the mail host's --progress RUN) ends, in EndAll, as the
// host does: its output file gets the record of the run around the output.
class FakeProcessLauncher final : public ProcessLauncher {
 public:
  ProcessHandle Start(const ProcessRequest& request) override;
  std::optional<int> ExitCode(ProcessHandle process) override;
  std::optional<int> WaitForExit(ProcessHandle process, int timeoutMs) override;
  // Only noted: the process runs on until the test ends it.
  void Stop(ProcessHandle process) override { stopped_.push_back(process); }
  void Release(ProcessHandle process) override;
  // The files of `heldOutputs` among them; notes the time-out in OutputWaits.
  std::vector<std::string> WaitForOutputsReleased(const std::vector<std::string>& outputFiles, int timeoutMs) override;

  // Output files that some process (of an earlier run, say) holds, for WaitForOutputsReleased.
  std::set<std::string> heldOutputs;

  // The next Start fails.
  void FailNextStart() { failNextStart_ = true; }
  // Processes started from now on end at once with this code (as a run that ends within a wait).
  void EndAtStartWith(std::optional<int> exitCode) { endAtStart_ = exitCode; }
  void End(ProcessHandle process, int exitCode) { exitCodes_[process] = exitCode; }
  // Ends every process that still runs with `exitCode`, writing `output` (bytes as on disk) into
  // its output file: after "#started RUN" (and, for 0, the steps of a mail handed over) and before
  // "#end CODE" when the process records its progress.
  void EndAll(int exitCode, const std::string& output = "");
  bool IsHeld(ProcessHandle process) const { return exitCodes_.count(process) != 0; }

  ProcessHandle LastStarted() const { return last_; }
  const std::vector<ProcessRequest>& Requests() const { return requests_; }
  // The bytes of each request's last argument file (the mail script) as they were at its start (the
  // caller may overwrite the file with its next request); empty when there was no such file.
  const std::vector<std::string>& LastArgumentFiles() const { return lastArgumentFiles_; }
  const std::vector<int>& WaitTimeouts() const { return waitTimeouts_; }
  const std::vector<int>& OutputWaits() const { return outputWaits_; }
  const std::vector<ProcessHandle>& Stopped() const { return stopped_; }
  const std::vector<ProcessHandle>& Released() const { return released_; }

 private:
  std::map<ProcessHandle, std::optional<int>> exitCodes_;
  std::map<ProcessHandle, std::string> outputFiles_;
  std::map<ProcessHandle, std::string> runs_;  // the run a process records its progress as
  std::vector<ProcessRequest> requests_;
  std::vector<std::string> lastArgumentFiles_;
  std::vector<int> waitTimeouts_;
  std::vector<int> outputWaits_;
  std::vector<ProcessHandle> stopped_;
  std::vector<ProcessHandle> released_;
  std::optional<int> endAtStart_;
  bool failNextStart_ = false;
  ProcessHandle last_ = 0;
};

}  // namespace yosmera::test
