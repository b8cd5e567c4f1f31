// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a file chooser starts: the folder of the schedule file when it exists, else the work
// folder (never the process's current folder, which on a desktop is rarely the user's).
#include <string>

namespace yosmera {

std::string ChooserFolder(const std::string& scheduleFile, const std::string& workFolder);

}  // namespace yosmera
