// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ChooserFolder.h"

#include <filesystem>
#include <system_error>

namespace yosmera {

std::string ChooserFolder(const std::string& scheduleFile, const std::string& workFolder) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(scheduleFile).parent_path();
  // A bare file name has an empty parent, and a missing folder fails is_directory with the error
  // swallowed, so both fall back to the work folder.
  if (!folder.empty() && std::filesystem::is_directory(folder, error)) return folder.string();
  return workFolder;
}

}  // namespace yosmera
