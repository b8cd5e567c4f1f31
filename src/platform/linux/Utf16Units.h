// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-8 to and from the UTF-16 units a QString holds, by QString's rules for bytes that are no
// UTF-8 and for surrogates without their partner: the escapes of the INI form QSettings writes are
// defined over those units.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace yosmera {

// The code point of the well-formed UTF-8 sequence at `pos` and its length in bytes; nothing when
// the bytes there are not one.
std::optional<std::pair<char32_t, std::size_t>> Utf8SequenceAt(std::string_view bytes, std::size_t pos);

// Appends the UTF-8 bytes of a code point.
void AppendUtf8(char32_t code, std::string& out);

// Appends the units of the text; a byte that starts no well-formed sequence becomes U+FFFD.
void AppendUtf16(std::string_view utf8, std::u16string& out);

// As QString::toUtf8: a surrogate without its partner becomes a question mark.
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace yosmera
