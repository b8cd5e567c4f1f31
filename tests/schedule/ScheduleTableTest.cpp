// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleTable.h"

#include <gtest/gtest.h>

#include <random>

#include "support/FakeClock.h"

namespace yosmera {
namespace {

// Only the stamp and the subject matter to the ordering tests.
ScheduleRecord WithStamp(MinuteStamp stamp, const std::string& subject = "") {
  ScheduleRecord record;
  record.StartStamp = stamp;
  record.Subject = subject;
  return record;
}

// The order as a counting rank: a record's position is the number of records with a smaller
// stamp plus the number of later records with the same stamp.
std::vector<int> RankOrder(const ScheduleTable& table) {
  std::vector<int> order(static_cast<std::size_t>(table.Count()), -1);
  for (int i = 0; i < table.Count(); ++i) {
    int rank = 0;
    for (int k = 0; k < table.Count(); ++k) {
      const MinuteStamp a = table.Record(i).StartStamp;
      const MinuteStamp b = table.Record(k).StartStamp;
      // The loop counts records with a smaller stamp, or an equal stamp at a later index. For
      // stamps {500, 100, 500}, index 0 gets rank 2, index 1 gets rank 0 and index 2 gets rank 1,
      // so the order is {1, 2, 0}. The tie rule gives every index a distinct rank, so no slot
      // stays -1.
      if (k != i && (b < a || (b == a && i < k))) ++rank;
    }
    order[static_cast<std::size_t>(rank)] = i;
  }
  return order;
}

class ScheduleTableTest : public ::testing::Test {
 protected:
  test::FakeClock clock_{2024, 5, 15, 10, 0};
  ScheduleTable table_{clock_};
};

TEST_F(ScheduleTableTest, StartsEmpty) {
  EXPECT_EQ(table_.Count(), 0);
  EXPECT_TRUE(OrderByStart(table_).empty());
  EXPECT_EQ(table_.Calendar().WeekdayOffset, 0);
}

TEST_F(ScheduleTableTest, OrderByStartPutsTheLaterOfTwoEqualStartsFirst) {
  table_.Append(WithStamp(500, "a"));
  table_.Append(WithStamp(100, "b"));
  table_.Append(WithStamp(500, "c"));
  EXPECT_EQ(OrderByStart(table_), (std::vector<int>{1, 2, 0}));
}

TEST_F(ScheduleTableTest, OrderByStartEqualsTheCountingRankOnAFullTable) {
  // The fixed seed makes each run draw the same stamps. Filling the table from only 201 values
  // forces many ties.
  std::mt19937 random(7);
  std::uniform_int_distribution<MinuteStamp> stamps(0, 200);  // many equal stamps
  for (int i = 0; i < kMaxSchedules; ++i) ASSERT_TRUE(table_.Append(WithStamp(stamps(random))));
  EXPECT_EQ(OrderByStart(table_), RankOrder(table_));
}

TEST_F(ScheduleTableTest, HoldsAtMostAThousandRecords) {
  for (int i = 0; i < kMaxSchedules; ++i) ASSERT_TRUE(table_.Append(WithStamp(i)));
  EXPECT_TRUE(table_.IsFull());
  // Append on a full table returns false and leaves Count unchanged.
  EXPECT_FALSE(table_.Append(WithStamp(0)));
  EXPECT_EQ(table_.Count(), kMaxSchedules);
}

TEST_F(ScheduleTableTest, RemovalClosesUpKeepingTheOrder) {
  for (const char* subject : {"a", "b", "c", "d", "e"}) table_.Append(WithStamp(0, subject));
  // RemoveIf shifts the surviving records down in their original relative order.
  table_.RemoveIf([](const ScheduleRecord& r) { return r.Subject == "b" || r.Subject == "d"; });
  ASSERT_EQ(table_.Count(), 3);
  EXPECT_EQ(table_.Record(0).Subject, "a");
  EXPECT_EQ(table_.Record(1).Subject, "c");
  EXPECT_EQ(table_.Record(2).Subject, "e");
  // Truncate keeps the first n records.
  table_.Truncate(1);
  EXPECT_EQ(table_.Count(), 1);
}

TEST(ScheduleRecord, EndTimeText) {
  ScheduleRecord record;
  // A default record has no end time and shows xx:xx. Set times are zero-padded to two digits, so
  // 9 and 5 show as 09:05.
  EXPECT_EQ(EndTimeText(record), "xx:xx");
  record.EndHour = 9;
  record.EndMinute = 5;
  EXPECT_EQ(EndTimeText(record), "09:05");
}

}  // namespace
}  // namespace yosmera
