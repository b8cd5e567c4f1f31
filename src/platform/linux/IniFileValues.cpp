// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/IniFileValues.h"

#include <cstdint>

namespace yosmera {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr auto npos = std::string_view::npos;

bool IsLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int OctalValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

std::string_view TrimAsciiSpace(std::string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The code point of the well-formed UTF-8 sequence at `pos` and its length; nothing when the
// bytes there are not one.
std::optional<std::pair<char32_t, std::size_t>> Utf8SequenceAt(std::string_view bytes, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(bytes[pos]);
  if (lead < 0x80) return std::pair<char32_t, std::size_t>{lead, 1};
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || pos + length > bytes.size()) return std::nullopt;
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[pos + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return std::pair<char32_t, std::size_t>{code, length};
}

void AppendCodePoint(char32_t code, std::u16string& out) {
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
  } else {
    out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  }
}

void AppendUtf8(std::string_view bytes, std::u16string& out) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    const auto sequence = Utf8SequenceAt(bytes, pos);
    AppendCodePoint(sequence ? sequence->first : 0xFFFD, out);
    pos += sequence ? sequence->second : 1;
  }
}

// As QString::toUtf8: a surrogate without its partner becomes a question mark.
std::string ToUtf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = '?';
    }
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
  return out;
}

// One logical line: a value in quotes may hold line breaks, a backslash before a line break
// continues the line, and a semicolon outside quotes ends it (at the start of a line, a comment).
struct IniLine {
  std::string_view text;
  std::size_t equals = npos;  // the first '=' outside quotes, within text
};

std::optional<IniLine> NextLine(std::string_view data, std::size_t& pos) {
  std::size_t start = pos;
  while (start < data.size() && IsLineSpace(data[start])) ++start;
  std::size_t equals = npos;
  bool inQuotes = false;
  std::size_t i = start;
  while (i < data.size()) {
    const char c = data[i++];
    if (c == '=') {
      if (!inQuotes && equals == npos) equals = i - 1;
    } else if (c == '\n' || c == '\r') {
      if (!inQuotes) {
        --i;
        break;
      }
    } else if (c == '\\') {
      if (i < data.size()) {
        const char escaped = data[i++];
        if (i < data.size() && ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n'))) ++i;
      }
    } else if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == ';') {
      if (i == start + 1) {
        while (i < data.size() && data[i] != '\n' && data[i] != '\r') ++i;
        while (i < data.size() && IsLineSpace(data[i])) ++i;
        start = i;
      } else if (!inQuotes) {
        --i;
        break;
      }
    }
  }
  pos = i;
  if (i == start) return std::nullopt;
  return IniLine{data.substr(start, i - start), equals == npos ? npos : equals - start};
}

// A key or section name: "%XX" and "%UXXXX" stand for that character, a backslash for a slash.
std::string UnescapeKey(std::string_view escaped) {
  std::u16string decoded;
  AppendUtf8(escaped, decoded);
  std::u16string key;
  for (std::size_t i = 0; i < decoded.size();) {
    if (decoded[i] == u'\\') {
      key += u'/';
      ++i;
      continue;
    }
    const std::size_t digits = i + 1 < decoded.size() && decoded[i + 1] == u'U' ? 4 : 2;
    const std::size_t first = i + (digits == 4 ? 2 : 1);
    int value = decoded[i] == u'%' && first + digits <= decoded.size() ? 0 : -1;
    for (std::size_t d = first; value >= 0 && d < first + digits; ++d) {
      const int digit = decoded[d] < 0x80 ? HexValue(static_cast<char>(decoded[d])) : -1;
      value = digit < 0 ? -1 : value * 16 + digit;
    }
    if (value < 0) {
      key += decoded[i++];
    } else {
      key += static_cast<char16_t>(value);
      i = first + digits;
    }
  }
  return ToUtf8(key);
}

// A value: quotes keep spaces and commas, backslash escapes as in C (\xHH.. and \OOO of any length),
// spaces and tabs at the ends dropped outside quotes. Nothing when a comma outside quotes makes it a
// list.
std::optional<std::u16string> UnescapeValue(std::string_view raw) {
  std::u16string text;
  bool inQuotes = false;
  bool quoted = false;
  std::size_t i = 0;
  const auto skipSpaces = [&] {
    while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
  };
  skipSpaces();
  std::size_t keep = 0;  // spaces before this point stay: they came from quotes or escapes
  while (i < raw.size()) {
    const char c = raw[i];
    if (c == '\\') {
      if (++i >= raw.size()) return text;
      const char escaped = raw[i++];
      constexpr std::string_view kCodes = "abfnrtv\"?'\\";
      constexpr std::u16string_view kMeanings = u"\a\b\f\n\r\t\v\"?'\\";
      if (const std::size_t code = kCodes.find(escaped); code != npos) {
        text += kMeanings[code];
      } else if (escaped == 'x' || OctalValue(escaped) >= 0) {
        const bool hex = escaped == 'x';
        if (hex && i >= raw.size()) return text;
        if (!hex || HexValue(raw[i]) >= 0) {
          char16_t value = hex ? 0 : static_cast<char16_t>(OctalValue(escaped));
          for (int digit; i < raw.size() && (digit = hex ? HexValue(raw[i]) : OctalValue(raw[i])) >= 0; ++i) {
            value = static_cast<char16_t>(value * (hex ? 16 : 8) + digit);
          }
          text += value;
        }
      } else if ((escaped == '\n' || escaped == '\r') && i < raw.size() && (raw[i] == '\n' || raw[i] == '\r') &&
                 raw[i] != escaped) {
        ++i;  // the line break of a continued line, as one
      }
      keep = text.size();
    } else if (c == '"') {
      ++i;
      quoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) {
        skipSpaces();
        keep = text.size();
      }
    } else if (c == ',' && !inQuotes) {
      return std::nullopt;
    } else {
      const std::size_t end = std::min(raw.find_first_of("\\\",", i + 1), raw.size());
      AppendUtf8(raw.substr(i, end - i), text);
      i = end;
    }
  }
  if (!quoted) {
    while (text.size() > keep && (text.back() == u' ' || text.back() == u'\t')) text.pop_back();
  }
  return text;
}

// How many arguments "@Rect(1 2 3 4)" and its kind hold, from the opening parenthesis on.
std::size_t ArgumentCount(std::u16string_view text, std::size_t open) {
  std::size_t count = 0;
  for (std::size_t i = open + 1; i < text.size(); ++i) count += text[i] == u' ' || text[i] == u')';
  return count;
}

// The text of a value QSettings hands out as a string; nothing for the other kinds it writes with
// an "@" form. A text of its own that starts with "@" is written with "@@".
std::optional<std::string> TextOfValue(std::u16string_view value) {
  const auto startsWith = [&value](std::u16string_view prefix) { return value.substr(0, prefix.size()) == prefix; };
  if (startsWith(u"@") && value.back() == u')') {
    if (startsWith(u"@String(")) return ToUtf8(value.substr(8, value.size() - 9));
    if (startsWith(u"@ByteArray(") || startsWith(u"@Variant(") || startsWith(u"@DateTime(") || value == u"@Invalid()") {
      return std::nullopt;
    }
    if ((startsWith(u"@Rect(") && ArgumentCount(value, 5) == 4) ||
        (startsWith(u"@Size(") && ArgumentCount(value, 5) == 2) ||
        (startsWith(u"@Point(") && ArgumentCount(value, 6) == 2)) {
      return std::nullopt;
    }
  }
  if (startsWith(u"@@")) value.remove_prefix(1);
  return ToUtf8(value);
}

}  // namespace

IniValues ReadIniValues(std::string_view bytes) {
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
  IniValues values;
  std::optional<std::string> section;  // with its slash; nothing before the first section
  std::size_t pos = 0;
  while (const std::optional<IniLine> line = NextLine(bytes, pos)) {
    if (line->text.front() == '[') {
      const std::size_t close = std::min(line->text.find(']'), line->text.size());
      const std::string_view name = TrimAsciiSpace(line->text.substr(1, close - 1));
      if (EqualsIgnoringAsciiCase(name, "general")) {
        section.reset();
      } else if (EqualsIgnoringAsciiCase(name, "%general")) {
        section = std::string(name.substr(1)) + "/";
      } else {
        section = UnescapeKey(name) + "/";
      }
      continue;
    }
    if (!section || line->equals == npos) continue;
    const std::string key = *section + UnescapeKey(TrimAsciiSpace(line->text.substr(0, line->equals)));
    const std::optional<std::u16string> value = UnescapeValue(line->text.substr(line->equals + 1));
    values[key] = value ? TextOfValue(*value) : std::nullopt;
  }
  return values;
}

std::string_view TrimUnicodeSpace(std::string_view utf8) {
  const auto isSpace = [](char32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
  };
  std::size_t begin = 0;
  while (begin < utf8.size()) {
    const auto sequence = Utf8SequenceAt(utf8, begin);
    if (!sequence || !isSpace(sequence->first)) break;
    begin += sequence->second;
  }
  std::size_t end = utf8.size();
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80) --start;
    const auto sequence = Utf8SequenceAt(utf8, start);
    if (!sequence || start + sequence->second != end || !isSpace(sequence->first)) break;
    end = start;
  }
  return utf8.substr(begin, end - begin);
}

}  // namespace yosmera
