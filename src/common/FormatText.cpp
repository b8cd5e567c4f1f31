// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FormatText.h"

#include <cstdio>

#include "common/Utf16Text.h"

namespace yosmera {

std::string FormatTextV(std::size_t capacity, const char* format, std::va_list args) {
  std::va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<std::size_t>(length));
  return CutToCapacity(text, capacity);
}

std::string FormatText(std::size_t capacity, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string text = FormatTextV(capacity, format, args);
  va_end(args);
  return text;
}

}  // namespace yosmera
