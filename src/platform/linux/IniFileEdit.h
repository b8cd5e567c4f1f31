// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Changes one value of a settings file in the INI form that QSettings (Qt 6) reads, as a user's
// editor would: only the value's own lines change. Comments, sections and keys the program does not
// know, values of kinds it does not read and the file's line ends stay byte for byte.
#include <optional>
#include <string>
#include <string_view>

namespace yosmera {

// The bytes with the value of `key` ("Section/Key") set to `text`, or with the key gone when there
// is no text. A key given more than once is left once, where the value that counts stood; a new key
// goes after the last line of its section, a new section to the end of the file. Nothing when the
// change cannot be made so that this value reads back as set and every other value as before: a
// quote left open at the end of the file takes in whatever follows it.
std::optional<std::string> EditIniValue(std::string_view bytes, std::string_view key,
                                        const std::optional<std::string>& text);

}  // namespace yosmera
