// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts are UTF-8 in memory, but every capacity of the data model counts UTF-16 units with the
// terminating zero included. These helpers measure and cut in those units.
#include <cstddef>
#include <string>
#include <string_view>

namespace yosmera {

// Buffer capacities in UTF-16 units, terminator included.
inline constexpr std::size_t kSubjectCapacity = 256;   // subjects and titles
inline constexpr std::size_t kBodyCapacity = 25600;    // bodies and listings
inline constexpr std::size_t kAddressCapacity = 1024;  // address lists
inline constexpr std::size_t kPathCapacity = 520;      // paths

// Number of UTF-16 units the text needs (a character beyond U+FFFF needs two).
std::size_t Utf16Length(std::string_view utf8);

// The longest prefix of the text that fits into a buffer of `capacity` units, terminator included,
// that is at most capacity - 1 units; a character is never split.
std::string CutToCapacity(std::string_view utf8, std::size_t capacity);

// The longest prefix of at most `units` UTF-16 units, never splitting a character.
std::size_t PrefixBytesForUnits(std::string_view utf8, std::size_t units);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

}  // namespace yosmera
