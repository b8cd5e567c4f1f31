// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Decimal.h"

#include <algorithm>
#include <limits>

namespace yosmera {

std::int32_t ReadDecimal(std::string_view text) {
  // As strtoll in the C locale, without a terminated copy of the text.
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) ++pos;
  if (pos == text.size()) return 0;
  const bool negative = text[pos] == '-';
  if (text[pos] == '-' || text[pos] == '+') ++pos;
  // Past 2^32 the value only matters as "beyond the range".
  constexpr std::int64_t kBeyond = std::int64_t{1} << 32;
  std::int64_t value = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    value = std::min(value * 10 + (text[pos] - '0'), kBeyond);
  }
  if (negative) value = -value;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace yosmera
