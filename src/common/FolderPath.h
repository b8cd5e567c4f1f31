// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths of the files the program keeps in its folders.
#include <string>

namespace yosmera {

// Folder + "/" + name, cut to the path capacity.
std::string PathInFolder(const std::string& folder, const std::string& name);

}  // namespace yosmera
