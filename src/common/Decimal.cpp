// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Decimal.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace yosmera {

std::int32_t ReadDecimal(std::string_view text) {
  const std::string copy(text);
  const long long value = std::strtoll(copy.c_str(), nullptr, 10);
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace yosmera
