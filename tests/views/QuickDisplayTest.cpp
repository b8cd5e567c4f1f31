// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/QuickDisplay.h"

#include <gtest/gtest.h>

#include <string>

#include "ViewsTestSupport.h"
#include "common/Utf16Text.h"
#include "schedule/ScheduleRecord.h"

namespace yosmera {
namespace {

using test::Repeat;

// Each list header is followed by 41 hyphens and a line feed.
const std::string kListRule = std::string(41, '-') + "\n";

class QuickDisplayTest : public test::ViewsTest {
 protected:
  // Today is Wednesday 15 May 2024.
  void AddMonth() {
    // Records are added out of start order, across two years and two months, and include one
    // deleted record. This exercises sorting, span filtering and deleted handling together.
    Add(2024, 6, 1, 8, 0, "来月");
    Add(2024, 5, 21, 10, 0, "来週");
    ScheduleRecord& meeting = Add(2024, 5, 15, 13, 0, "打合せ");
    meeting.EndHour = 14;
    meeting.EndMinute = 30;
    Add(2024, 5, 15, 11, 0, "削除済み").Options = OptDeleted;
    Add(2024, 5, 15, 9, 0, "朝会");
    ScheduleRecord& monday = Add(2024, 5, 13, 10, 0, "週初め");
    monday.EndHour = 11;
    monday.EndMinute = 0;
    Add(2024, 5, 2, 18, 0, "月初");
    Add(2023, 5, 20, 12, 0, "昨年");
  }

  // The choice number picks the span: 0 today, 1 this week, 2 this and next week, 3 this month, 4
  // everything.
  std::string Quick(int choice) { return BuildQuickDisplayText(table_, choice, clock_.Now()); }
};

TEST_F(QuickDisplayTest, EachChoiceListsItsSpan) {
  AddMonth();
  // The week runs Sunday 05/12 to Saturday 05/18 in start order. A record without an end time
  // shows xx:xx, and the deleted record is left out.
  const std::string thisWeek = "今週の予定(2024/05/12-2024/05/18)\n" + kListRule +
                               "05/13(月) 10:00-11:00 週初め\n"
                               "05/15(水) 09:00-xx:xx 朝会\n"
                               "05/15(水) 13:00-14:30 打合せ\n";
  struct Case {
    int choice;
    std::string text;
  };
  // Today's list drops the date prefix and leaves out the deleted record. The month and full lists
  // keep it. The full list shows the 2023 record first with month and day only, and choices 5 and
  // -1 give empty text.
  const Case cases[] = {
      {0, "今日の予定(2024/05/15)\n" + kListRule + "09:00-xx:xx 朝会\n13:00-14:30 打合せ\n"},
      {1, thisWeek},
      {2, thisWeek + "\n次週の予定(2024/05/19-2024/05/25)\n" + kListRule + "05/21(火) 10:00-xx:xx 来週\n"},
      {3, "今月の予定\n" + kListRule +
              "05/02(木) 18:00-xx:xx 月初\n"
              "05/13(月) 10:00-11:00 週初め\n"
              "05/15(水) 09:00-xx:xx 朝会\n"
              "05/15(水) 11:00-xx:xx 削除済み\n"
              "05/15(水) 13:00-14:30 打合せ\n"
              "05/21(火) 10:00-xx:xx 来週\n"},
      {4, "全ての予定\n" + kListRule +
              "05/20(土) 12:00-xx:xx 昨年\n"
              "05/02(木) 18:00-xx:xx 月初\n"
              "05/13(月) 10:00-11:00 週初め\n"
              "05/15(水) 09:00-xx:xx 朝会\n"
              "05/15(水) 11:00-xx:xx 削除済み\n"
              "05/15(水) 13:00-14:30 打合せ\n"
              "05/21(火) 10:00-xx:xx 来週\n"
              "06/01(土) 08:00-xx:xx 来月\n"},
      {5, ""},
      {-1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Quick(c.choice), c.text) << "choice " << c.choice;
}

TEST_F(QuickDisplayTest, AnEmptySpanShowsItsHeadersOnly) {
  // A record from yesterday falls in this week but not today, so today's list has its header and
  // rule only.
  Add(2024, 5, 14, 9, 0, "昨日");
  EXPECT_EQ(Quick(0), "今日の予定(2024/05/15)\n" + kListRule);
  EXPECT_EQ(Quick(2), "今週の予定(2024/05/12-2024/05/18)\n" + kListRule + "05/14(火) 09:00-xx:xx 昨日\n" +
                          "\n次週の予定(2024/05/19-2024/05/25)\n" + kListRule);
  // With the table emptied, the month and full lists still print their header and rule.
  table_.Truncate(0);
  EXPECT_EQ(Quick(3), "今月の予定\n" + kListRule);
  EXPECT_EQ(Quick(4), "全ての予定\n" + kListRule);
}

TEST_F(QuickDisplayTest, AnOverlongLineIsCutAndStillEnds) {
  // A 400-character subject is longer than the quick display's line buffer.
  Add(2024, 5, 15, 9, 0, Repeat("長", 400));
  Add(2024, 5, 15, 10, 0, "次");
  const std::string head = "05/15(水) 09:00-xx:xx ";
  // A line and its line feed fill the 287 units of the line buffer.
  const std::string cut = head + Repeat("長", 286 - static_cast<int>(Utf16Length(head))) + "\n";
  EXPECT_EQ(Quick(4), "全ての予定\n" + kListRule + cut + "05/15(水) 10:00-xx:xx 次\n");
  // Today's line keeps exactly the subject characters the dated line kept. Dropping the date
  // prefix does not let the cut line grow.
  const std::string cutWithoutDate = cut.substr(head.find(' ') + 1);
  EXPECT_EQ(Quick(0), "今日の予定(2024/05/15)\n" + kListRule + cutWithoutDate + "10:00-xx:xx 次\n");
}

TEST(QuickDisplay, StatusLineStartsWithTheLogLinesTime) {
  // The status line drops the log line's leading date field up to its first space.
  EXPECT_EQ(QuickStatusText("03/03 09:05:07 スケジュール通知を起動しました。"),
            "09:05:07 スケジュール通知を起動しました。");
  // An empty log line gives an empty status line.
  EXPECT_EQ(QuickStatusText(""), "");
}

}  // namespace
}  // namespace yosmera
