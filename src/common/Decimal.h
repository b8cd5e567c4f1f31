// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole numbers read the way the C library's decimal conversion reads them: leading blanks, an
// optional sign, the digits up to the first other character; no digits is 0.
#include <cstdint>
#include <string_view>

namespace yosmera {

// Values beyond the 32-bit range stay at its ends.
std::int32_t ReadDecimal(std::string_view text);

}  // namespace yosmera
