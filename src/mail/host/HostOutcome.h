// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace yosmera {

// How a run of the script host ended: exit code 0 with nothing to say, or a non-zero code that
// names the reason as the system's error numbers do, with one line for the user.
struct HostOutcome {
  int exitCode = 0;
  std::string message;

  bool Succeeded() const { return exitCode == 0; }
};

}  // namespace yosmera
