// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Utf16Text.h"

namespace yosmera {
namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`; 1 for a stray byte, so that
// malformed input is still walked through without overrunning.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Whether a walk from the start ends exactly at the end: no sequence that starts in the last three
// bytes, where a sequence of up to four bytes could run past the end, does so.
bool EndsWithWholeSequence(std::string_view utf8) {
  for (std::size_t i = utf8.size() > 3 ? utf8.size() - 3 : 0; i < utf8.size(); ++i) {
    if (i + SequenceLength(static_cast<unsigned char>(utf8[i])) > utf8.size()) return false;
  }
  return true;
}

}  // namespace

std::size_t PrefixBytesForUnits(std::string_view utf8, std::size_t units) {
  // A UTF-16 unit takes at least one byte: a text of no more bytes than units fits without counting.
  if (utf8.size() <= units && EndsWithWholeSequence(utf8)) return utf8.size();
  std::size_t pos = 0;
  std::size_t used = 0;
  while (pos < utf8.size()) {
    const std::size_t len = SequenceLength(static_cast<unsigned char>(utf8[pos]));
    const std::size_t need = len == 4 ? 2 : 1;
    if (used + need > units || pos + len > utf8.size()) break;
    used += need;
    pos += len;
  }
  return pos;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t len = SequenceLength(static_cast<unsigned char>(utf8[pos]));
    units += len == 4 ? 2 : 1;
    pos += len;
  }
  return units;
}

std::string CutToCapacity(std::string_view utf8, std::size_t capacity) {
  if (capacity == 0) return {};
  return std::string(utf8.substr(0, PrefixBytesForUnits(utf8, capacity - 1)));
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    std::size_t len = SequenceLength(lead);
    if (len == 1 && lead >= 0x80) return false;
    if (lead == 0xC0 || lead == 0xC1 || lead > 0xF4) return false;
    if (pos + len > bytes.size()) return false;
    unsigned code = len == 1 ? lead : len == 2 ? (lead & 0x1F) : len == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t i = 1; i < len; ++i) {
      const auto next = static_cast<unsigned char>(bytes[pos + i]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    const unsigned minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : len == 4 ? 0x10000 : 0;
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    pos += len;
  }
  return true;
}

}  // namespace yosmera
