// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FolderPath.h"

#include "common/Utf16Text.h"

namespace yosmera {

// The joined path is shortened by CutToCapacity to kPathCapacity.
std::string PathInFolder(const std::string& folder, const std::string& name) {
  return CutToCapacity(folder + "/" + name, kPathCapacity);
}

}  // namespace yosmera
