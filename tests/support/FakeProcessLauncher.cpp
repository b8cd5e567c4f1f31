// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeProcessLauncher.h"

#include <algorithm>

#include "common/TextFile.h"
#include "mail/HostProgress.h"
#include "support/TempFolder.h"

namespace yosmera::test {

ProcessHandle FakeProcessLauncher::Start(const ProcessRequest& request) {
  requests_.push_back(request);
  // The contents of the last argument file are read at start time, or an empty string is stored
  // when there are no arguments.
  lastArgumentFiles_.push_back(request.arguments.empty() ? std::string() : ReadFileBytes(request.arguments.back()));
  // A requested failure applies to one start only and returns handle 0 without recording a
  // process.
  if (failNextStart_) {
    failNextStart_ = false;
    return 0;
  }
  // Handles count up from 1. The stored exit code decides whether ExitCode already reports the
  // process as ended.
  exitCodes_[++last_] = endAtStart_;
  outputFiles_[last_] = request.outputFile;
  const auto option = std::find(request.arguments.begin(), request.arguments.end(), kProgressOption);
  // The value after the progress option becomes the process's run id text, if that option is
  // followed by a value.
  if (option != request.arguments.end() && option + 1 != request.arguments.end()) runs_[last_] = *(option + 1);
  return last_;
}

std::optional<int> FakeProcessLauncher::ExitCode(ProcessHandle process) {
  const auto found = exitCodes_.find(process);
  return found == exitCodes_.end() ? std::nullopt : found->second;
}

std::optional<int> FakeProcessLauncher::WaitForExit(ProcessHandle process, int timeoutMs) {
  waitTimeouts_.push_back(timeoutMs);
  return ExitCode(process);
}

void FakeProcessLauncher::EndAll(int exitCode, const std::string& output) {
  for (auto& [process, code] : exitCodes_) {
    // Processes that already hold an exit code are left alone.
    if (code) continue;
    const std::string& outputFile = outputFiles_[process];
    const std::optional<RunId> run = ParseRunId(runs_[process]);
    std::string record = output;
    // When the run id parses, the output is wrapped in the started and end lines, with the
    // data-end and handed-over lines added only for exit code 0. These added lines are encoded for
    // disk, and the given output is written as it is.
    if (run) {
      const std::string steps = exitCode == 0 ? DataEndLine() + HandedOverLine("250 OK") : "";
      record = EncodeTextForDisk(StartedLine(*run) + steps) + output + EncodeTextForDisk(EndLine(exitCode));
    }
    if (!outputFile.empty()) WriteFileBytes(outputFile, record);
    code = exitCode;
  }
}

std::vector<std::string> FakeProcessLauncher::WaitForOutputsReleased(const std::vector<std::string>& outputFiles,
                                                                     int timeoutMs) {
  outputWaits_.push_back(timeoutMs);
  std::vector<std::string> held;
  for (const std::string& file : outputFiles) {
    // Only files named in heldOutputs are reported as still held, whatever the timeout.
    if (heldOutputs.count(file) != 0) held.push_back(file);
  }
  return held;
}

void FakeProcessLauncher::Release(ProcessHandle process) {
  released_.push_back(process);
  // Erasing the exit code makes ExitCode return no value for this handle afterwards.
  exitCodes_.erase(process);
}

}  // namespace yosmera::test
