// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The views compose their texts line by line, each line formatted into a buffer of stated capacity.
#include <cstddef>
#include <string>

namespace yosmera {

// The formatted text and a line feed, the text cut where needed so that both fit into `capacity`
// UTF-16 units, terminator included: a cut line still ends, and the next one starts on its own.
std::string FormatLine(std::size_t capacity, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace yosmera
