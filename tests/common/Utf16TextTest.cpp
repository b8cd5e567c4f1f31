// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FormatText.h"
#include "common/Utf16Text.h"

#include <gtest/gtest.h>

namespace yosmera {
namespace {

TEST(Utf16Text, CountsUnitsNotBytes) {
  EXPECT_EQ(Utf16Length("abc"), 3u);
  EXPECT_EQ(Utf16Length("予定"), 2u);              // three bytes each, one unit each
  EXPECT_EQ(Utf16Length("\xF0\x9F\x93\x85"), 2u);  // outside the BMP: a surrogate pair
}

TEST(Utf16Text, CutKeepsCapacityMinusOneUnitsAndWholeCharacters) {
  struct Case {
    const char* text;
    std::size_t capacity;
    const char* expected;
  };
  const Case cases[] = {
      {"abcdef", 4, "abc"},
      {"abc", 4, "abc"},
      {"abc", 0, ""},
      {"予定表", 3, "予定"},
      {"a\xF0\x9F\x93\x85z", 3, "a"},  // the pair does not fit into the one unit left
      {"a\xF0\x9F\x93\x85z", 4, "a\xF0\x9F\x93\x85"},
      {"ab\xE4\xBA", 10, "ab"},                 // a character cut short at the end goes, also when there is room
      {"\xF0-a", 10, ""},                       // ... whatever the bytes that follow its first
      {"ab\xE4\xBA\x88", 4, "ab\xE4\xBA\x88"},  // five bytes, three units
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CutToCapacity(c.text, c.capacity), c.expected) << c.text << " / " << c.capacity;
  }
}

TEST(Utf16Text, ValidatesUtf8) {
  EXPECT_TRUE(IsValidUtf8("予定 abc"));
  EXPECT_FALSE(IsValidUtf8("\xC3"));          // truncated
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));      // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
  EXPECT_FALSE(IsValidUtf8("\x82\xA0"));      // code page 932 bytes
}

TEST(FormatText, FormatsAndCutsAtCapacity) {
  EXPECT_EQ(FormatText(256, "%04d/%02d/%02d %s", 2026, 3, 5, "会議"), "2026/03/05 会議");
  EXPECT_EQ(FormatText(6, "%s", "予定予定予定"), "予定予定予");
  const std::string longText(30000, 'x');
  EXPECT_EQ(FormatText(kBodyCapacity, "%s", longText.c_str()).size(), kBodyCapacity - 1);
}

}  // namespace
}  // namespace yosmera
