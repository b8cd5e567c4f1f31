// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/IniFileEdit.h"

#include <algorithm>
#include <vector>

#include "platform/linux/IniFileValues.h"
#include "platform/linux/Utf16Units.h"

namespace yosmera {
namespace {

constexpr char kUpperHex[] = "0123456789ABCDEF";
constexpr char kLowerHex[] = "0123456789abcdef";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }
bool IsHexDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsAsciiLetterOrDigit(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "\x" and the code in lower-case hex digits, without leading zeros.
void AppendHexEscape(char32_t code, std::string& out) {
  std::string digits;
  do {
    digits.insert(digits.begin(), kLowerHex[code % 16]);
    code /= 16;
  } while (code != 0);
  out += "\\x" + digits;
}

// A key or section name as QSettings writes it: letters, digits, '_', '-' and '.' as they are, a
// slash as a backslash, every other UTF-16 unit as "%XX" or "%UXXXX".
std::string EscapedKey(std::string_view name) {
  std::u16string units;
  AppendUtf16(name, units);
  std::string out;
  for (const char16_t unit : units) {
    if (unit == u'/') {
      out += '\\';
    } else if (IsAsciiLetterOrDigit(unit) || unit == u'_' || unit == u'-' || unit == u'.') {
      out += static_cast<char>(unit);
    } else if (unit <= 0xFF) {
      out += {'%', kUpperHex[unit >> 4], kUpperHex[unit & 0xF]};
    } else {
      out += {'%',
              'U',
              kUpperHex[unit >> 12],
              kUpperHex[(unit >> 8) & 0xF],
              kUpperHex[(unit >> 4) & 0xF],
              kUpperHex[unit & 0xF]};
    }
  }
  return out;
}

// A text as QSettings writes a string: an "@" at the start doubled (a single one starts the forms
// of other kinds of value), C escapes for control characters, quotes, backslashes and line breaks,
// and quotes around it when it holds a separator or begins or ends with a space. A hex digit after
// a numeric escape is escaped too, or it would be read as part of that escape. Bytes that are no
// UTF-8 are written as U+FFFD, as a QString holds them.
std::string EscapedText(std::string_view text) {
  constexpr std::u32string_view kEscaped = U"\a\b\f\n\r\t\v\"\\";
  constexpr std::string_view kEscapeLetters = "abfnrtv\"\\";
  std::string out = text.starts_with('@') ? "@" : "";
  bool needsQuotes = false;
  bool escapeHexDigit = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto sequence = Utf8SequenceAt(text, pos);
    const char32_t c = sequence ? sequence->first : 0xFFFD;
    pos += sequence ? sequence->second : 1;
    needsQuotes = needsQuotes || c == ';' || c == ',' || c == '=';
    if (escapeHexDigit && IsHexDigit(c)) {
      AppendHexEscape(c, out);
      continue;
    }
    escapeHexDigit = false;
    if (const std::size_t escape = kEscaped.find(c); escape != std::u32string_view::npos) {
      out += {'\\', kEscapeLetters[escape]};
    } else if (c == 0) {
      out += "\\0";
      escapeHexDigit = true;
    } else if (c <= 0x1F) {
      AppendHexEscape(c, out);
      escapeHexDigit = true;
    } else {
      AppendUtf8(c, out);
    }
  }
  if (needsQuotes || out.starts_with(' ') || out.ends_with(' ')) return '"' + out + '"';
  return out;
}

// "[Section]"; a section named "General" in any case is "[%General]", since "[General]" holds the
// keys of no section.
std::string SectionHeader(std::string_view section) {
  const std::string escaped = EscapedKey(section);
  std::string lower = escaped;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return lower == "general" ? "[%General]" : "[" + escaped + "]";
}

// The text as the file reads it back: what a QString makes of it.
std::string AsRead(std::string_view text) {
  std::u16string units;
  AppendUtf16(text, units);
  return Utf8FromUtf16(units);
}

// The file's own line end: CR LF when its first line ends so.
std::string_view LineBreakOf(std::string_view bytes) {
  const std::size_t newline = bytes.find('\n');
  return newline != std::string_view::npos && newline > 0 && bytes[newline - 1] == '\r' ? "\r\n" : "\n";
}

struct Splice {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string with;
};

// Takes out a line; when nothing else stands on its line of the file, with its indent and line end.
Splice Removal(std::string_view bytes, const IniLine& line) {
  std::size_t begin = line.begin;
  std::size_t end = line.end;
  while (end < bytes.size() && IsBlank(bytes[end])) ++end;
  if (end < bytes.size() && !IsLineBreak(bytes[end])) return {line.begin, line.end, ""};
  while (begin > 0 && IsBlank(bytes[begin - 1])) --begin;
  if (end < bytes.size()) end += bytes.substr(end, 2) == "\r\n" ? 2 : 1;
  return {begin, end, ""};
}

// Where the line of the file on which a logical line ends comes to its end (a comment after the
// value runs to it).
std::size_t EndOfFileLine(std::string_view bytes, std::size_t pos) {
  return std::min(bytes.find_first_of("\r\n", pos), bytes.size());
}

}  // namespace

std::optional<std::string> EditIniValue(std::string_view bytes, std::string_view key,
                                        const std::optional<std::string>& text) {
  const std::size_t slash = key.find('/');
  if (slash == std::string_view::npos) return std::nullopt;  // keys of no section are never read
  const std::string_view section = key.substr(0, slash + 1);
  const std::string_view lineBreak = LineBreakOf(bytes);
  const std::string valueLine = text ? EscapedKey(key.substr(slash + 1)) + "=" + EscapedText(*text) : "";

  const std::vector<IniLine> lines = ReadIniLines(bytes);
  IniValues expected;
  std::vector<Splice> splices;
  const IniLine* valueLast = nullptr;
  const IniLine* sectionLast = nullptr;
  for (const IniLine& line : lines) {
    if (line.section == section) sectionLast = &line;
    if (line.key) expected[*line.key] = line.text;
    if (line.key != key) continue;
    if (valueLast) splices.push_back(Removal(bytes, *valueLast));
    valueLast = &line;
  }
  if (valueLast && text) {
    std::size_t end = valueLast->end;  // blanks before a comment after the value stay
    while (end > valueLast->begin && IsBlank(bytes[end - 1])) --end;
    splices.push_back({valueLast->begin, end, valueLine});
  } else if (valueLast) {
    splices.push_back(Removal(bytes, *valueLast));
  } else if (text && sectionLast) {
    const std::size_t at = EndOfFileLine(bytes, sectionLast->end);
    splices.push_back({at, at, std::string(lineBreak) + valueLine});
  } else if (text) {
    std::string added = bytes.empty() || IsLineBreak(bytes.back()) ? "" : std::string(lineBreak);
    if (!bytes.empty()) added += lineBreak;  // a blank line between sections
    added += SectionHeader(section.substr(0, slash)) + std::string(lineBreak) + valueLine + std::string(lineBreak);
    splices.push_back({bytes.size(), bytes.size(), added});
  }

  std::string edited(bytes);
  std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.begin > b.begin; });
  for (const Splice& splice : splices) edited.replace(splice.begin, splice.end - splice.begin, splice.with);

  if (text) {
    expected[std::string(key)] = AsRead(*text);
  } else {
    expected.erase(std::string(key));
  }
  if (ReadIniValues(edited) != expected) return std::nullopt;
  return edited;
}

}  // namespace yosmera
