#include "support/FakeProcessLauncher.h"

namespace yosmera::test {

ProcessHandle FakeProcessLauncher::Start(const ProcessRequest& request) {
  requests_.push_back(request);
  if (failNextStart_) {
    failNextStart_ = false;
    return 0;
  }
  exitCodes_[++last_] = endAtStart_;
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

void FakeProcessLauncher::Release(ProcessHandle process) {
  released_.push_back(process);
  exitCodes_.erase(process);
}

}  // namespace yosmera::test
