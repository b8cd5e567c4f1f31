// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PasswordScrambler.h"

#include <gtest/gtest.h>

namespace yosmera {
namespace {

bool IsUpperHex(const std::string& text) { return text.find_first_not_of("0123456789ABCDEF") == std::string::npos; }

TEST(PasswordScrambler, RoundTripsAndAlwaysStores128HexDigits) {
  const std::string passwords[] = {"", "p", "secret", "P@ss w0rd!~", std::string(64, 'z')};
  for (const std::string& plain : passwords) {
    const std::string stored = ScramblePassword(plain, kDefaultPasswordKey);
    EXPECT_EQ(stored.size(), 128u) << plain;
    EXPECT_TRUE(IsUpperHex(stored)) << stored;
    EXPECT_EQ(UnscramblePassword(stored, kDefaultPasswordKey), plain);
  }
}

TEST(PasswordScrambler, CutsAtSixtyFourBytes) {
  const std::string longPassword = std::string(64, 'a') + "bcdef";
  EXPECT_EQ(UnscramblePassword(ScramblePassword(longPassword, kDefaultPasswordKey), kDefaultPasswordKey),
            std::string(64, 'a'));
}

TEST(PasswordScrambler, FollowsTheKeyCycleWithItsTrailingZeroByte) {
  // With the key "AB": bytes 'A' (odd), 'B' (even), 0 (even), then 'A' again.
  // Position 0: c = 'x' - 'A' + 0 = 0x37, K odd -> "37".
  // Position 1: c = 0 - 'B' + 'A' = 0xFF, K even -> low digit first -> "FF".
  // Position 2: c = 0 - 0 + ('A' + 'B') = 0x83, K even -> "38".
  // Position 3: c = 0 - 'A' + 0x83 = 0x42, K odd -> "42".
  const std::string stored = ScramblePassword("x", "AB");
  EXPECT_EQ(stored.substr(0, 8), "37FF3842");
  EXPECT_EQ(UnscramblePassword(stored, "AB"), "x");
}

TEST(PasswordScrambler, ShortOrForeignStoredTextsDecodeWithoutError) {
  EXPECT_EQ(UnscramblePassword("", kDefaultPasswordKey), "");
  const std::string stored = ScramblePassword("abcdef", kDefaultPasswordKey);
  // Only the first 128 digits matter; half a pair is ignored.
  EXPECT_EQ(UnscramblePassword(stored + "FFFF", kDefaultPasswordKey), "abcdef");
  EXPECT_EQ(UnscramblePassword(stored.substr(0, 7), kDefaultPasswordKey), "abc");
  // Other characters count from '0', or beyond '9' from 'A' as ten: 'z' is 67 and '!' is -15, and
  // each pair still makes one character.
  EXPECT_EQ(UnscramblePassword("zz!!", kDefaultPasswordKey), "\xbe'");
}

}  // namespace
}  // namespace yosmera
