// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace yosmera {
namespace {

// What the C library's conversion makes of the text, kept to 32 bits.
std::int32_t ByTheCLibrary(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<std::int32_t>(
      std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

TEST(Decimal, ReadsAsTheCLibraryReads) {
  const std::string texts[] = {
      "",
      "0",
      "42",
      " \t42x",
      "\v\f\r\n7",
      "-17",
      "+8",
      "1.50",
      "x5",
      "- 5",
      "--5",
      "+-5",
      "０",
      "2147483647",
      "2147483648",
      "-2147483648",
      "-2147483649",
      "4294967295",
      "4294967296",
      "-4294967297",
      "99999999999999999999",
      "-99999999999999999999999999",
      std::string("5\0"
                  "7",
                  3),
      std::string(" \0"
                  "9",
                  3),
  };
  for (const std::string& text : texts) EXPECT_EQ(ReadDecimal(text), ByTheCLibrary(text)) << '"' << text << '"';
  EXPECT_EQ(ReadDecimal(" -12 "), -12);
  EXPECT_EQ(ReadDecimal("99999999999999999999"), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace yosmera
