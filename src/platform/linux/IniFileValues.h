// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values of a settings file in the INI form that QSettings (Qt 6) writes, read as QSettings
// reads them.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yosmera {

// One logical line of the file (a value in quotes, or a backslash at the end of a line, carries it
// over line breaks) and where it stands in the bytes.
struct IniLine {
  std::size_t begin = 0;   // the line's first byte
  std::size_t end = 0;     // past its last byte, before the line break or the comment that ends it
  bool isSection = false;  // "[Section]"
  // The section the line opens or stands in as its keys begin ("BaseSet/"); nothing in [General]
  // and before the first section.
  std::optional<std::string> section;
  std::optional<std::string> key;   // on a value's line, its full name ("BaseSet/TempDir")
  std::optional<std::string> text;  // the value, as IniValues holds it
};
// Every logical line, comments left out. Keys escaped as QSettings escapes them ("%20", a backslash
// for a slash) are resolved.
std::vector<IniLine> ReadIniLines(std::string_view bytes);

// Each key of a section under its full name, "Section/Key", with the text QSettings hands out for
// it as a string, or nothing where it hands out another kind of value: a list (a comma outside
// quotes), a byte array, a serialized variant, an invalid value. A key given twice takes the later
// value. Keys before the first section are left out: QSettings never finds them under a full name.
// Bytes that are not UTF-8 read as U+FFFD, one for each.
using IniValues = std::map<std::string, std::optional<std::string>, std::less<>>;
IniValues ReadIniValues(std::string_view bytes);

// A text as QString::trimmed leaves it: without white space (in Unicode's sense) at either end.
std::string_view TrimUnicodeSpace(std::string_view utf8);

}  // namespace yosmera
