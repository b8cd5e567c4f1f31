// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/RuntimePaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace yosmera {

std::string RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime && std::filesystem::is_directory(runtime)) return runtime;
  std::error_code ignored;
  std::string folder =
      (std::filesystem::temp_directory_path(ignored) / ("yosmera-" + std::to_string(::getuid()))).string();
  // Another user may have made the name first, or left a symbolic link there: check what it is.
  ::mkdir(folder.c_str(), 0700);
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
      (info.st_mode & 077) != 0) {
    return {};
  }
  return folder;
}

std::string RuntimeFilePath(const std::string& name) {
  const std::string folder = RuntimeFolder();
  return folder.empty() ? std::string() : folder + "/" + name;
}

std::string ProgramDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base;
  if (dataHome && *dataHome == '/') {
    base = dataHome;
  } else {
    base = std::filesystem::path(home && *home ? home : "/") / ".local" / "share";
  }
  const std::filesystem::path folder = base / "yosmera";
  std::error_code ignored;
  std::filesystem::create_directories(base, ignored);
  // Work files can hold mail text: the folder is the user's alone from the start.
  ::mkdir(folder.c_str(), 0700);
  return folder.string();
}

}  // namespace yosmera
