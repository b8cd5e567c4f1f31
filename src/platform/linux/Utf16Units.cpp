// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/Utf16Units.h"

namespace yosmera {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsLeadSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsTrailSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendCodePoint(char32_t code, std::u16string& out) {
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
  } else {
    // A code point above U+FFFF becomes a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
    // top ten bits give 0xD83D and low ten bits give 0xDE00.
    out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  }
}

}  // namespace

std::optional<std::pair<char32_t, std::size_t>> Utf8SequenceAt(std::string_view bytes, std::size_t pos) {
  // `pos` must lie inside `bytes`: the lead byte is read without a check, and only the
  // continuation bytes are checked against the end.
  const auto lead = static_cast<unsigned char>(bytes[pos]);
  if (lead < 0x80) return std::pair<char32_t, std::size_t>{lead, 1};
  // Leads C0, C1 and F5..FF start no sequence, since they could only encode values below 0x80 or
  // above U+10FFFF; a continuation byte as lead also gives length 0.
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || pos + length > bytes.size()) return std::nullopt;
  // The lead keeps 7 - length payload bits: for length 2 the mask is 0x1F, for 3 it is 0x0F, for 4
  // it is 0x07.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[pos + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  // Overlong forms, values past U+10FFFF and encoded surrogates are refused: E0 80 80 decodes to
  // 0, below the 0x800 minimum of a three-byte form.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return std::pair<char32_t, std::size_t>{code, length};
}

void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void AppendUtf16(std::string_view utf8, std::u16string& out) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto sequence = Utf8SequenceAt(utf8, pos);
    AppendCodePoint(sequence ? sequence->first : kReplacementCharacter, out);
    // A refused sequence consumes only its lead byte, so each bad byte gives its own U+FFFD and
    // decoding resumes at the next byte.
    pos += sequence ? sequence->second : 1;
  }
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (IsLeadSurrogate(code) && i + 1 < text.size() && IsTrailSurrogate(text[i + 1])) {
      // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the ++i consumes the
      // trail unit.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (IsLeadSurrogate(code) || IsTrailSurrogate(code)) {
      code = '?';
    }
    AppendUtf8(code, out);
  }
  return out;
}

}  // namespace yosmera
