// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// printf-style composition into a buffer of stated capacity: the system's formats are printf
// formats, and a result that would not fit is cut at the capacity, never written past it.
#include <cstdarg>
#include <cstddef>
#include <string>

namespace yosmera {

std::string FormatText(std::size_t capacity, const char* format, ...) __attribute__((format(printf, 2, 3)));
std::string FormatTextV(std::size_t capacity, const char* format, std::va_list args);

}  // namespace yosmera
