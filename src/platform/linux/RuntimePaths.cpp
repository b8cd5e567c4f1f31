#include "platform/linux/RuntimePaths.h"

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

}  // namespace yosmera
