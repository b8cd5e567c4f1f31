// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FormatText.h"

#include <cstdio>

#include "common/Utf16Text.h"

namespace yosmera {

std::string FormatTextV(std::size_t capacity, const char* format, std::va_list args) {
  // Most texts fit a small buffer: formatted once there, they need no measuring pass.
  char small[256];
  // vsnprintf consumes `args`, so the second pass needs its own copy, made before the first.
  std::va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(small, sizeof small, format, args);
  std::string text;
  // A length of 0, or a negative one from a format error, leaves the text empty.
  if (length > 0 && static_cast<std::size_t>(length) < sizeof small) {
    text.assign(small, static_cast<std::size_t>(length));
  } else if (length > 0) {
    // One byte more for the terminating null vsnprintf writes; it is removed right after.
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(again);
  // Capacity counts a place for a terminator, so capacity − 1 units, as PrefixBytesForUnits counts
  // them, are kept; capacity 0 gives an empty text.
  text.resize(capacity == 0 ? 0 : PrefixBytesForUnits(text, capacity - 1));
  return text;
}

std::string FormatText(std::size_t capacity, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string text = FormatTextV(capacity, format, args);
  va_end(args);
  return text;
}

}  // namespace yosmera
