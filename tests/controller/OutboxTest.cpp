// SPDX-License-Identifier: GPL-3.0-or-later
// The file of the mails under way: what a start after a crash settles.
#include "controller/Outbox.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace yosmera::test {
namespace {

// Each of the three entries is put under its own channel string, so all three are kept. After
// saving, extra lines are appended to the file, and Load is expected to give exactly the saved
// entries, so it must skip every one of those appended lines.
TEST(OutboxFile, KeepsEveryMailUnderWayOwnerOnlyAndDropsLinesItCannotRead) {
  const TempFolder folder;
  Outbox outbox;
  outbox.Put({0xfedcba9876543210ULL, "100a", ReminderInFlight{0x0123456789abcdefULL, 42, SetTime, 2}});
  outbox.Put({7, "100b", SummaryInFlight{Period::NextWeek, 123456, false}});
  outbox.Put({8, "100c", SummaryInFlight{Period::Yesterday, 123456, true}});
  ASSERT_TRUE(outbox.Save(folder.Path()).Ok());
  // 0600 means read and write for the owner only, with no access for group or others.
  EXPECT_EQ(FilePermissions(Outbox::FilePath(folder.Path())), 0600u);
  WriteFileBytes(Outbox::FilePath(folder.Path()),
                 ReadFileBytes(Outbox::FilePath(folder.Path())) + "R 0000000000000000 100a 1 2 3 0\nS x\ngarbage\n");

  Outbox loaded;
  loaded.Load(folder.Path());
  EXPECT_EQ(loaded.Entries(), outbox.Entries());
}

// Put on a channel that already holds an entry replaces it: Entries stays at one and Find returns
// the later run, 2. Find returns nullptr for a channel with no entry.
TEST(OutboxFile, OneMailPerChannelAndNoFileWhenNothingIsUnderWay) {
  const TempFolder folder;
  Outbox outbox;
  outbox.Put({1, "100a", ReminderInFlight{1, 1, JustTime, 0}});
  outbox.Put({2, "100a", ReminderInFlight{2, 2, DayBefore, 1}});
  ASSERT_EQ(outbox.Entries().size(), 1u);
  EXPECT_EQ(outbox.Find("100a")->run, 2u);
  EXPECT_EQ(outbox.Find("100b"), nullptr);
  ASSERT_TRUE(outbox.Save(folder.Path()).Ok());
  ASSERT_TRUE(std::filesystem::exists(Outbox::FilePath(folder.Path())));

  // Once Remove leaves the outbox empty, Save deletes the file instead of writing an empty one,
  // and Load of the missing file gives no entries.
  outbox.Remove("100a");
  ASSERT_TRUE(outbox.Save(folder.Path()).Ok());
  EXPECT_FALSE(std::filesystem::exists(Outbox::FilePath(folder.Path())));
  Outbox loaded;
  loaded.Load(folder.Path());
  EXPECT_TRUE(loaded.Entries().empty());
}

}  // namespace
}  // namespace yosmera::test
