#pragma once
#include <string>

namespace yosmera {

// A path for a per-user runtime object (lock file, socket): in $XDG_RUNTIME_DIR, or else in the
// temporary folder with the user id appended, so that two users never share it.
std::string RuntimeFilePath(const std::string& name);

// The program's own folder, the default of the work folder and of the schedule file's folder:
// $XDG_DATA_HOME/yosmera (normally ~/.local/share/yosmera), created owner-only when missing.
std::string ProgramDataFolder();

// The file name of the lock and of the update socket.
inline constexpr const char* kSingleInstanceLockName = "Yosmera_MultiRun_Gurde_Mutex";
inline constexpr const char* kUpdateSocketName = "Yosmera_Update";

}  // namespace yosmera
