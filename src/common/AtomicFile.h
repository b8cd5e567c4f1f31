#pragma once
// Whole-file writes go to a temporary file in the same folder that is renamed over the old file,
// so a crash or a full disk leaves either the old file or the new one, never half of one.
#include <string>
#include <string_view>

namespace yosmera {

enum class FileAccess {
  Keep,       // an existing file keeps its permissions; a new one gets 0644 less the umask
  OwnerOnly,  // 0600, for files that can hold mail contents or settings
};

bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         FileAccess access = FileAccess::Keep);

}  // namespace yosmera
