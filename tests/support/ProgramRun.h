// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace yosmera::test {

// What a finished program left behind.
struct ProgramResult {
  int status = -1;  // the exit status; -1 when it did not exit by itself in time
  std::string out;
  std::string err;
};

// Runs a built program in `folder` with the environment of the tests plus `environment`, and
// waits for it, at most `timeoutSeconds` (then it is killed).
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                         const std::vector<std::pair<std::string, std::string>>& environment, int timeoutSeconds = 30);

}  // namespace yosmera::test
