// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/IncludedFile.h"

#include <optional>
#include <string_view>

#include "common/RegularFile.h"

namespace yosmera {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// No unit takes more bytes: a UTF-8 character of three bytes is one unit, a CR LF pair is one, and
// code page 932 takes at most two bytes for a character.
constexpr std::size_t kMaxBytesPerUnit = 3;

bool IsCp932LeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// How many of the bytes end after a whole character. Code page 932 is walked from the start of
// the last line, since a trail byte can take the value of a lead byte; line feeds are never part
// of a character.
std::size_t WholeCharacterBytes(std::string_view bytes, bool utf8) {
  if (utf8) {
    std::size_t start = bytes.size();
    while (start > 0 && (static_cast<unsigned char>(bytes[start - 1]) & 0xC0) == 0x80) --start;
    if (start == 0) return 0;
    const unsigned char lead = static_cast<unsigned char>(bytes[start - 1]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return bytes.size() - (start - 1) >= length ? bytes.size() : start - 1;
  }
  const std::size_t lastLineFeed = bytes.rfind('\n');
  std::size_t pos = lastLineFeed == std::string_view::npos ? 0 : lastLineFeed + 1;
  while (pos < bytes.size()) {
    const std::size_t length = IsCp932LeadByte(static_cast<unsigned char>(bytes[pos])) ? 2 : 1;
    if (pos + length > bytes.size()) return pos;
    pos += length;
  }
  return pos;
}

}  // namespace

bool OpenIncludedFile(const std::string& path, std::size_t maxUnits, TextFileReader& reader) {
  RegularFile file(path);
  // One unit more than can be used, so that the last usable piece ends as it does in the whole
  // file: where its line goes on, not where the bytes were cut.
  const std::size_t limit = kUtf8Bom.size() + (maxUnits + 1) * kMaxBytesPerUnit;
  std::optional<std::string> bytes = file.ReadUpTo(limit);
  if (!bytes) return false;
  if (bytes->size() == limit) {
    const bool utf8 = std::string_view(*bytes).substr(0, kUtf8Bom.size()) == kUtf8Bom;
    bytes->resize(WholeCharacterBytes(*bytes, utf8));
  }
  reader.OpenBytes(*bytes);
  return true;
}

}  // namespace yosmera
