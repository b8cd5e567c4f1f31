// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file that a BODY mark includes, read only as far as its lines can be used: a mark includes at
// most 200 pieces of at most 127 characters, so a file of any size costs the same small memory.
#include <cstddef>
#include <string>

#include "common/TextFile.h"

namespace yosmera {

// Opens the regular file `path` and hands `reader` its first bytes, enough for `maxUnits` UTF-16
// units of text, ending after a whole character. False when the file cannot be opened or read.
bool OpenIncludedFile(const std::string& path, std::size_t maxUnits, TextFileReader& reader);

}  // namespace yosmera
