// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversion between UTF-8 (memory) and code page 932 (disk), through glibc iconv. Where iconv
// lacks the code page 932 tables nothing converts: reading and writing files fail, and the
// programs say so at start-up.
#include <optional>
#include <string>
#include <string_view>

#include "common/IconvConverter.h"

namespace yosmera {

// Whether iconv converts code page 932 in both directions on this system.
bool Cp932Available();

// The UTF-8 form of code page 932 bytes; nothing when the bytes are not valid code page 932 or
// the conversion is missing.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

// The same for the many lines of one file, through one converter: opening one costs far more
// than converting a line.
class Cp932Decoder {
 public:
  Cp932Decoder();
  // Puts the UTF-8 form into `utf8`, reusing its room; false when the bytes are not valid code
  // page 932 or the conversion is missing.
  bool Decode(std::string_view cp932, std::string& utf8);

 private:
  IconvConverter converter_;
};

// The code page 932 form of UTF-8 text; nothing when the conversion is missing. A character that
// code page 932 cannot hold (and a byte that is not UTF-8) becomes a question mark; the conversion
// never stops early.
std::optional<std::string> TryUtf8ToCp932(std::string_view utf8);

// The same, and whether the text came through whole: false when a question mark stands in for
// something code page 932 could not hold.
struct Cp932Form {
  std::string bytes;
  bool whole = true;
};
std::optional<Cp932Form> Utf8ToCp932Form(std::string_view utf8);

// The same for text that goes out in any case (a line of ASCII digits, a failure message): the
// UTF-8 bytes themselves when the conversion is missing.
std::string Utf8ToCp932(std::string_view utf8);

// Names the encoding the conversions ask iconv for ("CP932") and returns the name used until now.
// Tests name one that iconv does not know, to see what a system without the tables does.
std::string SetCp932EncodingName(std::string name);

}  // namespace yosmera
