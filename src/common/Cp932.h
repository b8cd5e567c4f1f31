#pragma once
// Conversion between UTF-8 (memory) and code page 932 (disk), through glibc iconv.
#include <optional>
#include <string>
#include <string_view>

namespace yosmera {

// The UTF-8 form of code page 932 bytes, or nothing when the bytes are not valid code page 932.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

// The code page 932 form of UTF-8 text. A character that code page 932 cannot hold (and a byte
// that is not UTF-8) becomes a question mark; the conversion never stops early.
std::string Utf8ToCp932(std::string_view utf8);

}  // namespace yosmera
