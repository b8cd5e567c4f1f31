#include "platform/linux/RuntimePaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace yosmera {

std::string RuntimeFilePath(const std::string& name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime && std::filesystem::is_directory(runtime)) {
    return std::string(runtime) + "/" + name;
  }
  std::error_code ignored;
  return (std::filesystem::temp_directory_path(ignored) / name).string() + "-" +
         std::to_string(::getuid());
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
