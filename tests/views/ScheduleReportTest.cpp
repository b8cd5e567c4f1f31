// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ScheduleReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewsTestSupport.h"
#include "common/Utf16Text.h"
#include "schedule/DueSearch.h"

namespace yosmera {
namespace {

using test::Lines;
using test::Repeat;

// Ninety hyphens separate the sections inside each appointment block.
const std::string kRule(90, '-');

class ScheduleReportTest : public test::ViewsTest {
 protected:
  std::string Report(Period period) { return BuildReport(table_, clock_.Now(), period); }
};

TEST_F(ScheduleReportTest, APeriodWithoutAppointmentsShowsItsTitleAlone) {
  Add(2024, 5, 16, 9, 0, "明日");
  Add(2024, 5, 15, 9, 0, "削除済み").Options = OptDeleted;
  // The record is tomorrow and the deleted one is excluded, so the report is the title line alone,
  // with no rule or blocks.
  EXPECT_EQ(Report(Period::Today), "今日の予定(2024/05/15)\n");
}

TEST_F(ScheduleReportTest, OneAppointmentGivesASummaryLineAndTheWholeBlock) {
  ScheduleRecord& record = Add(2024, 5, 13, 9, 0, "定例会議");  // a Monday, no end time
  record.Methods = JustTime | DayBefore;
  record.Body = "議題の確認";
  // Summary lines start with a full-width space and a four-digit number, followed by a blank line.
  // Each block opens with ■ and its number, padded with 42 more ■.
  const std::vector<std::string> expected = {
      "今週の予定(2024/05/12-2024/05/18)",
      "　0001 2024/05/13(月) 09:00-xx:xx 定例会議",
      "",
      "■0001" + Repeat("■", 42),
      "○予定日時",
      "　予定日付：2024/05/13",
      "　開始時刻：09:00",
      "　終了時刻：xx:xx",
      kRule,
      "○件名",
      "　定例会議",
      "○本文",
      "　議題の確認",
      kRule,
      "○通知方法",
      "　予定日時　：有り、　予定日：無し、　１日前：有り、",
      "　指定日数前：無し、" + Repeat("　", 7) + "指定時間前：無し",
      kRule,
      "○スケジュール通知先メールアドレス",
      "　To ：",
      "　Cc ：",
      "　Bcc：",
  };
  const std::string report = Report(Period::ThisWeek);
  EXPECT_EQ(Lines(report), expected);
  // Lines drops a final line feed, so it is checked separately here.
  EXPECT_EQ(report.back(), '\n');
}

TEST_F(ScheduleReportTest, AppointmentsAreNumberedInStartOrderWithTheirBodiesIndented) {
  // The later appointment is added first. It still gets number 0002, because numbering follows
  // start order.
  ScheduleRecord& later = Add(2024, 5, 17, 14, 0, "打合せ");
  later.EndHour = 15;
  later.EndMinute = 30;
  later.Body = "一行目\n二行目";
  later.Methods = SchDay | RecordSetDay | RecordSetTime;
  later.LeadDays = 3;
  later.LeadMinutes = 60;
  later.To = "to@example.com";
  later.Cc = "cc@example.com";
  later.Bcc = "bcc@example.com";
  Add(2024, 5, 14, 8, 5, "朝会");

  const std::vector<std::string> lines = Lines(Report(Period::ThisWeek));
  // Title, two summary lines, then two blocks of 19 lines each preceded by a blank line, plus the
  // extra body line: 1 + 2 + 40 + 1 = 44.
  ASSERT_EQ(lines.size(), 1u + 2u + 2u * 20u + 1u);  // one more line for the second body line
  EXPECT_EQ(lines[1], "　0001 2024/05/14(火) 08:05-xx:xx 朝会");
  EXPECT_EQ(lines[2], "　0002 2024/05/17(金) 14:00-15:30 打合せ");
  EXPECT_EQ(lines[3 + 20 + 1], "■0002" + Repeat("■", 42));
  const std::vector<std::string> block(lines.begin() + 3 + 20 + 1, lines.end());
  EXPECT_EQ(block[4], "　終了時刻：15:30");
  EXPECT_EQ(block[9], "　一行目");
  EXPECT_EQ(block[10], "　二行目");
  // With the extra body line, the notice lines fall at block[13] and block[14] and the addresses
  // at block[17..19].
  EXPECT_EQ(block[13], "　予定日時　：無し、　予定日：有り、　１日前：無し、");
  // LeadDays 3 is shown as two digits, 03, and LeadMinutes 60 as 1.0 hours.
  EXPECT_EQ(block[14], "　指定日数前：有り(03日)、　　　　指定時間前：有り(1.0時間)");
  EXPECT_EQ(block[17], "　To ：to@example.com");
  EXPECT_EQ(block[18], "　Cc ：cc@example.com");
  EXPECT_EQ(block[19], "　Bcc：bcc@example.com");
}

TEST_F(ScheduleReportTest, LeadTimeShowsHoursWithTruncatedTenths) {
  struct Case {
    int minutes;
    const char* shown;
  };
  // Tenths are cut, not rounded. For example, 100 minutes is 1.66 hours and shows 1.6, and 5
  // minutes is 0.08 hours and shows 0.0.
  const Case cases[] = {{60, "1.0"}, {5, "0.0"}, {90, "1.5"}, {100, "1.6"}, {30, "0.5"}, {0, "0.0"}};
  ScheduleRecord& record = Add(2024, 5, 15, 12, 0, "昼");
  // Only RecordSetTime is set, so the lead-time entry reads 有り and shows the hours.
  record.Methods = RecordSetTime;
  for (const Case& c : cases) {
    record.LeadMinutes = c.minutes;
    const std::string expected = std::string("指定時間前：有り(") + c.shown + "時間)\n";
    // The check searches the whole report, because the lead-time text ends the notice line.
    EXPECT_NE(Report(Period::Today).find(expected), std::string::npos) << c.minutes;
  }
}

TEST_F(ScheduleReportTest, AnOverlongPieceIsCutAndStillEndsItsLine) {
  Add(2024, 5, 15, 12, 0, Repeat("長", 30000));
  const std::vector<std::string> lines = Lines(Report(Period::Today));
  ASSERT_GT(lines.size(), 3u);
  // The summary line with its line feed fills the 25599 units of its buffer.
  const std::string head = "　0001 2024/05/15(水) 12:00-xx:xx ";
  // The summary buffer holds 25599 UTF-16 units including its line feed. The head plus the cut
  // subject therefore fill 25598 units.
  EXPECT_EQ(lines[1], head + Repeat("長", 25598 - static_cast<int>(Utf16Length(head))));
  // The blank line and block header still follow, so the cut summary line was ended.
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "■0001" + Repeat("■", 42));
}

}  // namespace
}  // namespace yosmera
