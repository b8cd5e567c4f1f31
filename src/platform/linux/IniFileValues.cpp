// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/IniFileValues.h"

#include <cstdint>

#include "platform/linux/Utf16Units.h"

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

// Where the next logical line lies: a value in quotes may hold line breaks, a backslash before a
// line break continues the line, and a semicolon outside quotes ends it (at the start of a line, a
// comment).
struct LineSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t equals = npos;  // the first '=' outside quotes
};

std::optional<LineSpan> NextLine(std::string_view data, std::size_t& pos) {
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
  return LineSpan{start, i, equals};
}

// A key or section name: "%XX" and "%UXXXX" stand for that character, a backslash for a slash.
std::string UnescapeKey(std::string_view escaped) {
  std::u16string decoded;
  AppendUtf16(escaped, decoded);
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
  return Utf8FromUtf16(key);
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
      AppendUtf16(raw.substr(i, end - i), text);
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
    if (startsWith(u"@String(")) return Utf8FromUtf16(value.substr(8, value.size() - 9));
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
  return Utf8FromUtf16(value);
}

}  // namespace

std::vector<IniLine> ReadIniLines(std::string_view bytes) {
  std::vector<IniLine> lines;
  std::optional<std::string> section;  // with its slash; nothing before the first section
  std::size_t pos = bytes.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
  while (const std::optional<LineSpan> span = NextLine(bytes, pos)) {
    const std::string_view text = bytes.substr(span->begin, span->end - span->begin);
    IniLine& line = lines.emplace_back();
    line.begin = span->begin;
    line.end = span->end;
    if (text.front() == '[') {
      const std::size_t close = std::min(text.find(']'), text.size());
      const std::string_view name = TrimAsciiSpace(text.substr(1, close - 1));
      if (EqualsIgnoringAsciiCase(name, "general")) {
        section.reset();
      } else if (EqualsIgnoringAsciiCase(name, "%general")) {
        section = std::string(name.substr(1)) + "/";
      } else {
        section = UnescapeKey(name) + "/";
      }
      line.isSection = true;
      line.section = section;
      continue;
    }
    line.section = section;
    if (!section || span->equals == npos) continue;
    const std::size_t equals = span->equals - span->begin;
    line.key = *section + UnescapeKey(TrimAsciiSpace(text.substr(0, equals)));
    const std::optional<std::u16string> value = UnescapeValue(text.substr(equals + 1));
    line.text = value ? TextOfValue(*value) : std::nullopt;
  }
  return lines;
}

IniValues ReadIniValues(std::string_view bytes) {
  IniValues values;
  for (IniLine& line : ReadIniLines(bytes)) {
    if (line.key) values[std::move(*line.key)] = std::move(line.text);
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
