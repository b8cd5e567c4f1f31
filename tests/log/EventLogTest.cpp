// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/EventLog.h"

#include <gtest/gtest.h>

#include "support/FakeClock.h"

namespace yosmera {
namespace {

using test::FakeClock;

TEST(EventLog, StampsEachLineWithMonthDayAndTime) {
  // The clock reads 2026-03-03 09:05:07; the stamp drops the year, giving "03/03 09:05:07".
  FakeClock clock(2026, 3, 3, 9, 5, 7);
  EventLog log(clock);
  EXPECT_EQ(log.LatestLogLine(), "");
  log.WriteLog("%s %d", "スケジュール", 42);
  EXPECT_EQ(log.LatestLogLine(), "03/03 09:05:07 スケジュール 42");
}

TEST(EventLog, CutsTheTextTo112Characters) {
  FakeClock clock(2026, 12, 31, 23, 59, 59);
  EventLog log(clock);
  log.WriteLog("%s", std::string(200, 'a').c_str());
  // The limit counts characters, not bytes: 120 three-byte "あ" become 112 of them, not a byte cut.
  EXPECT_EQ(log.LatestLogLine(), "12/31 23:59:59 " + std::string(112, 'a'));
  std::string kana;
  for (int i = 0; i < 120; ++i) kana += "あ";
  log.WriteLog("%s", kana.c_str());
  std::string expected;
  for (int i = 0; i < 112; ++i) expected += "あ";
  EXPECT_EQ(log.LatestLogLine(), "12/31 23:59:59 " + expected);
}

// Expected log text for writes w<first> to w<last>, each stamped at the FakeClock's midnight on
// 01/01 and ending in a line break.
std::string Lines(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) text += "01/01 00:00:00 w" + std::to_string(i) + "\n";
  return text;
}

TEST(EventLog, ShowsTheNewestLinesThatFitOldestFirst) {
  struct Case {
    int writes;
    int room;
    std::string expected;
    int next;
    bool wrapped;
  };
  // The cases show a store of 200 lines: 205 writes leave NextLine at 205 − 200 = 5 with Wrapped
  // set, and exactly 200 writes wrap to 0. room counts lines, so 12 writes into room 10 show w3 to
  // w12.
  const Case cases[] = {
      {0, 10, "", 0, false},
      {3, 10, Lines(1, 3), 3, false},
      {12, 10, Lines(3, 12), 12, false},
      {205, 10, Lines(196, 205), 5, true},
      {205, 0, "", 5, true},
      {200, 500, Lines(1, 200), 0, true},
  };
  for (const Case& c : cases) {
    FakeClock clock(2026, 1, 1);
    EventLog log(clock);
    int told = 0;
    log.SetLineListener([&told](const std::string&) { ++told; });
    for (int i = 1; i <= c.writes; ++i) log.WriteLog("w%d", i);
    EXPECT_EQ(log.VisibleText(c.room), c.expected) << c.writes << "/" << c.room;
    EXPECT_EQ(log.NextLine(), c.next);
    EXPECT_EQ(log.Wrapped(), c.wrapped);
    // The listener is told once for every write, wrapped or not.
    EXPECT_EQ(told, c.writes);
    if (c.writes > 0) {
      EXPECT_EQ(log.LatestLogLine(), "01/01 00:00:00 w" + std::to_string(c.writes));
    }
  }
}

}  // namespace
}  // namespace yosmera
