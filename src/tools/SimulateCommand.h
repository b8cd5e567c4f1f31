// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// yosmera-simulate: the notification test at full speed, for users who want the answer at once.
// It prints the same log as the test dialog and writes nothing anywhere.
#include <ostream>
#include <string>

#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "tools/SimulateArguments.h"

namespace yosmera {

inline constexpr int kSimulateFailed = 2;

// Runs the command. The settings come from `store`, the appointments from the --schedule file
// (read as a new file, past appointments kept) or from the saved send-state copy in the work
// folder. The log goes to `out`, UTF-8 with LF line ends; the date error or the reading error goes
// to `err` with kSimulateFailed; 1 when the log cannot be written. `currentFolder` is what the
// program takes as its current folder.
int RunSimulateCommand(const SimulateArguments& arguments, SettingsStore& store, const std::string& currentFolder,
                       const Clock& clock, std::ostream& out, std::ostream& err);

}  // namespace yosmera
