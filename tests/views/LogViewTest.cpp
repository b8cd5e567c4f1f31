// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/LogView.h"

#include <gtest/gtest.h>

#include <string>

#include "support/FakeClock.h"

namespace yosmera {
namespace {

std::string Written(int first, int last) {
  std::string text;
  // The fake clock stands at midnight on 1 January, so every written line carries the stamp 01/01
  // 00:00:00.
  for (int i = first; i <= last; ++i) text += "01/01 00:00:00 w" + std::to_string(i) + "\n";
  return text;
}

TEST(LogView, ShowsTheNewestLinesThatFitWholeOldestFirst) {
  struct Case {
    int writes;
    int height;
    int lineHeight;
    std::string text;
  };
  // Lines shown are height divided by lineHeight, rounded down: 130/13 and 142/13 both give 10,
  // 130/20 gives 6, and 12/13 gives 0. A zero line height shows nothing. Asking for 500 lines
  // yields only w6 to w205, the 200 lines the log holds.
  const Case cases[] = {
      {0, 130, 13, ""},
      {3, 130, 13, Written(1, 3)},
      {205, 130, 13, Written(196, 205)},  // slots 195..199, then 0..4
      {205, 142, 13, Written(196, 205)},  // a part line is not shown
      {205, 130, 20, Written(200, 205)},
      {205, 12, 13, ""},
      {205, 13 * 500, 13, Written(6, 205)},
      {205, 130, 0, ""},
  };
  for (const Case& c : cases) {
    test::FakeClock clock(2026, 1, 1);
    // Each case uses a fresh log, so writes from earlier cases do not carry over.
    EventLog log(clock);
    for (int i = 1; i <= c.writes; ++i) log.WriteLog("w%d", i);
    EXPECT_EQ(LogViewText(log, c.height, c.lineHeight), c.text)
        << c.writes << " writes, " << c.height << "/" << c.lineHeight;
  }
}

}  // namespace
}  // namespace yosmera
