// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values of a settings file in the INI form that QSettings (Qt 6) writes, read as QSettings
// reads them, without Qt.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace yosmera {

// Each key of a section under its full name, "Section/Key" (escapes such as %20 resolved, a
// backslash standing for a slash), with the text QSettings hands out for it as a string, or nothing
// where it hands out another kind of value: a list (a comma outside quotes), a byte array, a
// serialized variant, an invalid value. A key given twice takes the later value. Keys before the
// first section are left out: QSettings never finds them under a full name. Bytes that are not
// UTF-8 read as U+FFFD, one for each.
using IniValues = std::map<std::string, std::optional<std::string>, std::less<>>;
IniValues ReadIniValues(std::string_view bytes);

// A text as QString::trimmed leaves it: without white space (in Unicode's sense) at either end.
std::string_view TrimUnicodeSpace(std::string_view utf8);

}  // namespace yosmera
