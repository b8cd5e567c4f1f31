// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/FormatLine.h"

#include <cstdarg>

#include "common/FormatText.h"

namespace yosmera {

std::string FormatLine(std::size_t capacity, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  // One unit for the line feed; capacity - 1 for the text leaves one more for the terminator.
  std::string line = FormatTextV(capacity - 1, format, args);
  va_end(args);
  line += '\n';
  return line;
}

}  // namespace yosmera
