// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/PeriodListing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DueSearchTestSupport.h"
#include "common/Utf16Text.h"
#include "support/FakeClock.h"

namespace yosmera {
namespace {

using test::Appointment;
using test::At;

class PeriodListingTest : public ::testing::Test {
 protected:
  // Returns the new record's table index. An end hour and minute of -1 mean no end time, which the
  // listing prints as xx:xx.
  int Add(const LocalTime& start, const std::string& subject, int endHour = -1, int endMinute = -1) {
    ScheduleRecord record = Appointment(table_.Calendar(), start, 0, subject);
    record.EndHour = endHour;
    record.EndMinute = endMinute;
    table_.Append(record);
    return table_.Count() - 1;
  }

  // Set to the same Wednesday morning that most tests pass as the listing base.
  test::FakeClock clock_{2024, 5, 15, 10, 0};
  ScheduleTable table_{clock_};
  // Held as a member so each test can rebuild it several times.
  PeriodListing listing;  // the last listing a test built
};

TEST_F(PeriodListingTest, EachPeriodCoversItsDaysWithItsTitle) {
  // One appointment a day from 4 May to 2 June 2024, each named after its date.
  for (int day = 0; day < 30; ++day) {
    test::FakeClock date(2024, 5, 4, 12, 0);
    date.AdvanceDays(day);
    const LocalTime start = date.Now();
    // Characters 5 to 9 of test::Text give the month and day, as the expected subjects show. So
    // each subject names the day its record falls on.
    Add(start, test::Text(start).substr(5, 5));
  }
  struct Case {
    const char* name;
    LocalTime base;
    int period;
    const char* title;
    const char* firstSubject;
    const char* lastSubject;
  };
  // Weeks run Sunday to Saturday, whichever weekday the base falls on. Periods 1 to 6 are this
  // week, next week, yesterday, today, tomorrow and the day after. Numbers 0 and 9 fall back to
  // the day after tomorrow.
  const Case cases[] = {
      {"this week from a Wednesday", At(2024, 5, 15, 10, 0), 1, "今週の予定(2024/05/12-2024/05/18)", "05/12", "05/18"},
      {"next week from a Wednesday", At(2024, 5, 15, 10, 0), 2, "次週の予定(2024/05/19-2024/05/25)", "05/19", "05/25"},
      {"this week from a Sunday", At(2024, 5, 12, 0, 0), 1, "今週の予定(2024/05/12-2024/05/18)", "05/12", "05/18"},
      {"next week from a Sunday", At(2024, 5, 12, 0, 0), 2, "次週の予定(2024/05/19-2024/05/25)", "05/19", "05/25"},
      {"this week from a Saturday", At(2024, 5, 18, 23, 59), 1, "今週の予定(2024/05/12-2024/05/18)", "05/12", "05/18"},
      {"next week from a Saturday", At(2024, 5, 18, 23, 59), 2, "次週の予定(2024/05/19-2024/05/25)", "05/19", "05/25"},
      {"this week across a month", At(2024, 5, 31, 10, 0), 1, "今週の予定(2024/05/26-2024/06/01)", "05/26", "06/01"},
      {"yesterday", At(2024, 5, 15, 10, 0), 3, "昨日の予定(2024/05/14)", "05/14", "05/14"},
      {"today", At(2024, 5, 15, 10, 0), 4, "今日の予定(2024/05/15)", "05/15", "05/15"},
      {"tomorrow", At(2024, 5, 15, 10, 0), 5, "明日の予定(2024/05/16)", "05/16", "05/16"},
      {"the day after tomorrow", At(2024, 5, 15, 10, 0), 6, "明後日の予定(2024/05/17)", "05/17", "05/17"},
      {"period 0", At(2024, 5, 15, 10, 0), 0, "明後日の予定(2024/05/17)", "05/17", "05/17"},
      {"period 9", At(2024, 5, 15, 10, 0), 9, "明後日の予定(2024/05/17)", "05/17", "05/17"},
      {"tomorrow at a month end", At(2024, 5, 31, 23, 0), 5, "明日の予定(2024/06/01)", "06/01", "06/01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cast lets the unlisted numbers 0 and 9 reach BuildPeriodListing.
    listing = BuildPeriodListing(table_, c.base, static_cast<Period>(c.period));
    EXPECT_EQ(listing.PeriodTitle, c.title);
    ASSERT_FALSE(listing.ListedIndex.empty());
    EXPECT_EQ(table_.Record(listing.ListedIndex.front()).Subject, c.firstSubject);
    EXPECT_EQ(table_.Record(listing.ListedIndex.back()).Subject, c.lastSubject);
    // The fixture holds exactly one record per day, so a week lists 7 and a single day lists 1.
    const bool week = c.period == 1 || c.period == 2;
    EXPECT_EQ(listing.ListedIndex.size(), week ? 7u : 1u);
  }
}

TEST_F(PeriodListingTest, TitlesAcrossAYearAndAcrossALeapFebruary) {
  // A week can start in one year and end in the next; the title prints both full dates.
  listing = BuildPeriodListing(table_, At(2024, 12, 31, 8, 0), Period::ThisWeek);
  EXPECT_EQ(listing.PeriodTitle, "今週の予定(2024/12/29-2025/01/04)");
  // 2024 has a 29 February, so the week after the 27th starts on 3 March.
  listing = BuildPeriodListing(table_, At(2024, 2, 27, 8, 0), Period::NextWeek);
  EXPECT_EQ(listing.PeriodTitle, "次週の予定(2024/03/03-2024/03/09)");
  listing = BuildPeriodListing(table_, At(2024, 2, 28, 8, 0), Period::Tomorrow);
  EXPECT_EQ(listing.PeriodTitle, "明日の予定(2024/02/29)");
  listing = BuildPeriodListing(table_, At(2025, 1, 1, 8, 0), Period::Yesterday);
  EXPECT_EQ(listing.PeriodTitle, "昨日の予定(2024/12/31)");
}

// The records just outside the week, Saturday 23:59 before and Sunday 00:00 after, check that both
// ends are whole days. The deleted record checks that OptDeleted keeps a record off the list.
TEST_F(PeriodListingTest, LinesFollowTheStartWithTheLaterOfEqualStartsFirst) {
  const int late = Add(At(2024, 5, 18, 23, 59), "土曜の夜", 23, 59);
  const int deleted = Add(At(2024, 5, 14, 9, 0), "取り消し", 10, 0);
  // Assigns rather than ORs, so OptDeleted is the only option left.
  table_.RecordToChange(deleted).Options = OptDeleted;
  const int open = Add(At(2024, 5, 13, 9, 0), "終了なし");
  const int first = Add(At(2024, 5, 14, 9, 0), "先に読んだ会議", 10, 0);
  const int second = Add(At(2024, 5, 14, 9, 0), "後で読んだ会議", 11, 30);
  Add(At(2024, 5, 19, 0, 0), "次の週");
  Add(At(2024, 5, 11, 23, 59), "前の週");
  const int sunday = Add(At(2024, 5, 12, 0, 0), "日曜の朝", 8, 5);

  listing = BuildPeriodListing(table_, At(2024, 5, 15, 10, 0), Period::ThisWeek);
  // One line per record: date, weekday, start-end, subject. Lines are joined by newlines with none
  // at the end. Of two equal starts, the record added later is listed first.
  EXPECT_EQ(listing.ListingText,
            "05/12(日) 00:00-08:05 日曜の朝\n"
            "05/13(月) 09:00-xx:xx 終了なし\n"
            "05/14(火) 09:00-11:30 後で読んだ会議\n"
            "05/14(火) 09:00-10:00 先に読んだ会議\n"
            "05/18(土) 23:59-23:59 土曜の夜");
  // Holds table indices in exactly the order of the text lines.
  EXPECT_EQ(listing.ListedIndex, (std::vector<std::int32_t>{sunday, open, second, first, late}));
}

TEST_F(PeriodListingTest, AnEmptyPeriodStillHasItsTitle) {
  Add(At(2024, 5, 15, 9, 0), "今日");
  listing = BuildPeriodListing(table_, At(2024, 5, 15, 10, 0), Period::Today);
  // Proves the table is not empty, so the empty Tomorrow listing below comes from the period
  // alone.
  ASSERT_EQ(listing.ListedIndex.size(), 1u);
  listing = BuildPeriodListing(table_, At(2024, 5, 15, 10, 0), Period::Tomorrow);
  EXPECT_EQ(listing.PeriodTitle, "明日の予定(2024/05/16)");
  EXPECT_EQ(listing.ListingText, "");
  EXPECT_TRUE(listing.ListedIndex.empty());
}

TEST_F(PeriodListingTest, ADayRangeListsItsDaysWithoutATitle) {
  Add(At(2024, 5, 14, 9, 0), "火曜");
  Add(At(2024, 5, 15, 9, 0), "水曜", 9, 30);
  Add(At(2024, 5, 16, 9, 0), "木曜");
  const DayNumber today = ToDayNumber(table_.Calendar(), At(2024, 5, 15));
  // Both day numbers are inclusive, and this form sets no title.
  listing = ListDayRange(table_, today, today);
  EXPECT_EQ(listing.ListingText, "05/15(水) 09:00-09:30 水曜");
  EXPECT_EQ(listing.ListedIndex, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(listing.PeriodTitle, "");
  // A range whose start lies after its end lists nothing.
  EXPECT_EQ(ListDayRange(table_, today + 1, today - 1).ListingText, "");
}

TEST_F(PeriodListingTest, AListingBeyondItsCapacityIsCutButListsEveryIndex) {
  const std::string subject(40, 'x');
  const std::string wide = "予定表";  // a cut must not split a character
  for (int i = 0; i < kMaxSchedules; ++i) {
    // Every record falls inside the week, and the one at index 0 starts Sunday 08:00, so it leads
    // the listing.
    Add(At(2024, 5, 12 + i % 7, 8, i % 60), wide + subject);
  }
  listing = BuildPeriodListing(table_, At(2024, 5, 15, 10, 0), Period::ThisWeek);
  // The text is cut to one less than kBodyCapacity in UTF-16 units. The cut lands after whole
  // characters, so the multi-byte prefix stays valid UTF-8.
  EXPECT_EQ(Utf16Length(listing.ListingText), kBodyCapacity - 1);
  EXPECT_TRUE(IsValidUtf8(listing.ListingText));
  // The cut limits only the text; every listed record keeps its index.
  EXPECT_EQ(listing.ListedIndex.size(), static_cast<std::size_t>(kMaxSchedules));
  EXPECT_TRUE(listing.ListingText.starts_with("05/12(日) 08:00-xx:xx 予定表x"));
}

}  // namespace
}  // namespace yosmera
