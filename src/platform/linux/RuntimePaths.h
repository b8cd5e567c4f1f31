// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "common/StoredNames.h"

namespace yosmera {

// The folder of the user's runtime objects (lock file, socket): $XDG_RUNTIME_DIR, or else a folder
// "yosmera-<uid>" of the user's own in the temporary folder, made 0700 and used only while it is a
// real folder (no symbolic link) of this user that nobody else may enter. Empty when there is none.
std::string RuntimeFolder();
// A path in that folder; empty when there is none.
std::string RuntimeFilePath(const std::string& name);

// The program's own folder, the default of the work folder and of the schedule file's folder:
// $XDG_DATA_HOME/yosmera (normally ~/.local/share/yosmera), created owner-only when missing.
std::string ProgramDataFolder();

// The file name of the lock and of the update socket.

}  // namespace yosmera
