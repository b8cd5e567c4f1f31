// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/NotificationSimulator.h"

#include <gtest/gtest.h>

#include <string>

#include "schedule/DueSearchTestSupport.h"
#include "simulator/PowerOffRun.h"
#include "simulator/SimulationLogLines.h"
#include "simulator/SimulatorTestSupport.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::At;
using test::Log;

// The fixture sets the notice settings: the daily time at 540 minutes, which is 09:00, a one-day
// count, a count of 120 minutes, and weekday 5 for the weekly summary. Tests change settings_
// after the simulator is built and the runs follow those changes, so the simulator reads the
// settings while it runs.
class NotificationSimulatorTest : public ::testing::Test {
 protected:
  NotificationSimulatorTest() {
    settings_.notice.DayScheduleTime = 540;
    settings_.notice.SendSetDayCount = 1;
    settings_.notice.SendSetTimeCount = 120;
    settings_.notice.WeekScheduleSendDay = 5;
  }

  // An endHour of -1 means the appointment has no end, so EndMinute is set to -1 too and the log
  // shows "xx:xx". The reference is taken from the table after Append so that callers can set more
  // fields on the stored record.
  ScheduleRecord& Add(const LocalTime& start, std::uint16_t methods, const std::string& subject, int endHour = -1,
                      int endMinute = 0) {
    ScheduleRecord record = test::Appointment(table_.Calendar(), start, methods, subject);
    record.EndHour = endHour;
    record.EndMinute = endHour < 0 ? -1 : endMinute;
    table_.Append(record);
    return table_.Record(table_.Count() - 1);
  }

  // Starting with confirmation accepts any valid range. Simulate runs the whole range and returns
  // the full log.
  std::string Simulate(const CalendarDate& from, const CalendarDate& to) {
    EXPECT_EQ(simulator_.BeginTestRun(from, to, true), TestRunStart::Started);
    simulator_.RunToEnd();
    return simulator_.LogText();
  }

  test::FakeClock clock_{2024, 5, 1, 12, 0};
  ScheduleTable table_{clock_};
  Settings settings_;
  NotificationSimulator simulator_{table_, settings_};
};

// Daily processing at 07:00 with the daily summary, one appointment at 09:00 with an at-the-time
// reminder, paced by the dialog's ticks: a day is 24 ticks, the tick that begins the next day asks
// for a scroll, and the last tick ends the run.
TEST_F(NotificationSimulatorTest, ExampleRunTickByTick) {
  // 420 minutes is 07:00.
  settings_.notice.DayScheduleTime = 420;
  settings_.notice.SendNowDaySchedule = 1;
  Add(At(2007, 11, 11, 9, 0), JustTime, "会議", 10, 0);

  // A two-day range needs no confirmation.
  ASSERT_EQ(simulator_.BeginTestRun({2007, 11, 11}, {2007, 11, 12}, false), TestRunStart::Started);
  EXPECT_EQ(simulator_.HourText(), "2007年11月11日(日) 00時");
  int ticks = 0;
  // Each tick advances one simulated hour, so two days take 48 ticks. Tick 24 moves into the
  // second day, asks for a scroll and shows that day's midnight.
  while (simulator_.IsRunning()) {
    const TickResult result = simulator_.Tick();
    ++ticks;
    EXPECT_TRUE(result.textsChanged) << ticks;
    EXPECT_EQ(result.scrollToEnd, ticks == 24) << ticks;
    if (ticks == 24) {
      EXPECT_EQ(simulator_.HourText(), "2007年11月12日(月) 00時");
    }
  }
  EXPECT_EQ(ticks, 48);
  EXPECT_EQ(simulator_.LogText(),
            Log({" <<< 2007年11月11日に通知する予定を検索します。>>>", "0000 2007/11/11 07:00 日次処理の実行",
                 "0000 2007/11/11 07:00 今日の予定(2007/11/11)",
                 "0001 2007/11/11 09:00 [予定日時＿] 2007/11/11 09:00-10:00 会議",
                 " <<< 2007年11月12日に通知する予定を検索します。>>>", "0000 2007/11/12 07:00 日次処理の実行",
                 "0000 2007/11/12 07:00 今日の予定(2007/11/12)", " <<< 予定通知テストを終了します。>>>"}));
  // After the last tick the hour text stays at 23:00 of the last day. A further tick reports no
  // change.
  EXPECT_EQ(simulator_.HourText(), "2007年11月12日(月) 23時");
  EXPECT_FALSE(simulator_.Tick().textsChanged);
}

// Two reminders are due in the same minute. The second one goes out a minute later, numbered 0002
// at 10:01, while still showing its own start of 10:00.
TEST_F(NotificationSimulatorTest, TwoRemindersOfOneMinuteComeOneMinuteApart) {
  Add(At(2024, 5, 14, 10, 0), JustTime, "第一会議室", 11, 0);
  Add(At(2024, 5, 14, 10, 0), JustTime, "第二会議室", 11, 30);

  EXPECT_EQ(Simulate({2024, 5, 14}, {2024, 5, 14}),
            Log({" <<< 2024年05月14日に通知する予定を検索します。>>>", "0000 2024/05/14 09:00 日次処理の実行",
                 "0001 2024/05/14 10:00 [予定日時＿] 2024/05/14 10:00-11:00 第一会議室",
                 "0002 2024/05/14 10:01 [予定日時＿] 2024/05/14 10:00-11:30 第二会議室",
                 " <<< 予定通知テストを終了します。>>>"}));
}

// Six notices per clock hour; the seventh and eighth are marked (so is the body error line of the
// seventh), and the next hour counts afresh.
TEST_F(NotificationSimulatorTest, NoticesBeyondSixInOneHourAreMarked) {
  // Eight reminders at 10:00 go out one a minute from 10:00 to 10:07, and the seventh and eighth
  // carry the over-limit mark. Record index 6, the seventh, has a body without the quote mark, so
  // its error line is marked too. The 11:00 reminder starts a new hour count and is sent unmarked.
  for (int i = 1; i <= 8; ++i) Add(At(2024, 5, 14, 10, 0), JustTime, "予定" + std::to_string(i));
  table_.Record(6).Body = "<$BODY=notes.txt>";
  Add(At(2024, 5, 14, 11, 0), JustTime, "予定9");

  EXPECT_EQ(Simulate({2024, 5, 14}, {2024, 5, 14}),
            Log({" <<< 2024年05月14日に通知する予定を検索します。>>>", "0000 2024/05/14 09:00 日次処理の実行",
                 "0001 2024/05/14 10:00 [予定日時＿] 2024/05/14 10:00-xx:xx 予定1",
                 "0002 2024/05/14 10:01 [予定日時＿] 2024/05/14 10:00-xx:xx 予定2",
                 "0003 2024/05/14 10:02 [予定日時＿] 2024/05/14 10:00-xx:xx 予定3",
                 "0004 2024/05/14 10:03 [予定日時＿] 2024/05/14 10:00-xx:xx 予定4",
                 "0005 2024/05/14 10:04 [予定日時＿] 2024/05/14 10:00-xx:xx 予定5",
                 "0006 2024/05/14 10:05 [予定日時＿] 2024/05/14 10:00-xx:xx 予定6",
                 "0007 2024/05/14 10:06 送信回数オーバー [予定日時＿] 2024/05/14 10:00-xx:xx 予定7",
                 "0007 2024/05/14 10:06 送信回数オーバー <本文エラー> 2024/05/14 10:00-xx:xx "
                 "ファイル名の開始マーク'\"'が有りません。",
                 "0008 2024/05/14 10:07 送信回数オーバー [予定日時＿] 2024/05/14 10:00-xx:xx 予定8",
                 "0009 2024/05/14 11:00 [予定日時＿] 2024/05/14 11:00-xx:xx 予定9",
                 " <<< 予定通知テストを終了します。>>>"}));
}

// Power off from 08:00 (before the daily time) to 06:00 the next morning: no searches and no day
// banner meanwhile; at power-on the daily processing runs at once with yesterday's title, and the
// reminders that fell due are caught up one per minute.
TEST_F(NotificationSimulatorTest, PowerOffAcrossTheDailyTimeCatchesUpAfterPowerOn) {
  // Three appointments are set: one at 20:00, one at 22:00 on the first day, and a meeting at
  // 10:00 on the second day with at-time, same-day and day-before notices.
  settings_.notice.SendNowDaySchedule = 1;
  Add(At(2024, 5, 14, 20, 0), JustTime, "夕食会", 21, 0);
  Add(At(2024, 5, 14, 22, 0), JustTime, "夜の電話");
  Add(At(2024, 5, 15, 10, 0), JustTime | SchDay | DayBefore, "定例会", 11, 0);

  ASSERT_EQ(simulator_.BeginTestRun({2024, 5, 14}, {2024, 5, 15}, false), TestRunStart::Started);
  // Eight ticks reach 08:00 on the first day. The button caption names the action that a press
  // would take.
  for (int i = 0; i < 8; ++i) simulator_.Tick();
  EXPECT_STREQ(simulator_.PowerButtonCaption(), "電源OFF");
  simulator_.TogglePower();
  EXPECT_TRUE(simulator_.IsPowerOff());
  EXPECT_STREQ(simulator_.PowerButtonCaption(), "電源ON");
  // Twenty-two ticks take the clock from 08:00 to 06:00 the next day. While the power is off, no
  // tick asks for a scroll, even across midnight.
  for (int i = 0; i < 22; ++i) EXPECT_FALSE(simulator_.Tick().scrollToEnd) << i;
  EXPECT_EQ(simulator_.HourText(), "2024年05月15日(水) 06時");
  simulator_.TogglePower();
  simulator_.RunToEnd();

  // At power-on the missed daily run happens at once and is titled as yesterday's summary. The
  // 20:00 and 22:00 reminders and the day-before notice of the meeting follow one minute apart.
  // The normal 09:00 run then brings today's summary and the same-day notice, and the meeting
  // keeps its number 0003 on every notice.
  EXPECT_EQ(simulator_.LogText(),
            Log({" <<< 2024年05月14日に通知する予定を検索します。>>>", " <<< PC 電源OFF状態をテストします。>>>",
                 " <<< PC 電源ON状態をテストします。>>>", "0000 2024/05/15 06:00 日次処理の実行",
                 "0000 2024/05/15 06:00 昨日の予定(2024/05/14)",
                 "0001 2024/05/15 06:00 [予定日時＿] 2024/05/14 20:00-21:00 夕食会",
                 "0002 2024/05/15 06:01 [予定日時＿] 2024/05/14 22:00-xx:xx 夜の電話",
                 "0003 2024/05/15 06:02 [１日前＿＿] 2024/05/15 10:00-11:00 定例会",
                 "0000 2024/05/15 09:00 日次処理の実行", "0000 2024/05/15 09:00 今日の予定(2024/05/15)",
                 "0003 2024/05/15 09:00 [予定日＿＿] 2024/05/15 10:00-11:00 定例会",
                 "0003 2024/05/15 10:00 [予定日時＿] 2024/05/15 10:00-11:00 定例会",
                 " <<< 予定通知テストを終了します。>>>"}));
}

// The power switch to the minute: the first minute of a range is off, its last is on again. The
// daily processing missed over the weekend runs at power-on, and the weekly summary missed on
// Friday goes out with it as this week's.
TEST_F(NotificationSimulatorTest, PowerOffRangesMissTheWeeklyDayAndCatchUpThisWeek) {
  // The weekly summary is switched on. The weekday for sending it, Friday, falls inside the
  // power-off range.
  settings_.notice.SendNextWeekSchedule = 1;
  Add(At(2024, 5, 16, 23, 59), JustTime, "前夜");
  Add(At(2024, 5, 17, 0, 0), JustTime, "深夜作業");
  Add(At(2024, 5, 20, 0, 0), JustTime, "週明け");

  ASSERT_EQ(simulator_.BeginTestRun({2024, 5, 16}, {2024, 5, 20}, false), TestRunStart::Started);
  // Power is off from 00:00 on the Friday until 00:00 on the Monday. The Friday's banner still
  // appears, but its daily run and its 00:00 reminder are missed until power-on. On power-on at
  // Monday 00:00 the catch-up gives this week's summary, covering Sunday to Saturday, then the
  // Friday reminder, then Monday's 00:00 reminder at 00:01.
  RunToEndWithPowerOff(simulator_, table_.Calendar(), {{At(2024, 5, 17, 0, 0), At(2024, 5, 20, 0, 0)}});

  EXPECT_EQ(simulator_.LogText(),
            Log({" <<< 2024年05月16日に通知する予定を検索します。>>>", "0000 2024/05/16 09:00 日次処理の実行",
                 "0001 2024/05/16 23:59 [予定日時＿] 2024/05/16 23:59-xx:xx 前夜",
                 " <<< 2024年05月17日に通知する予定を検索します。>>>", " <<< PC 電源OFF状態をテストします。>>>",
                 " <<< PC 電源ON状態をテストします。>>>", "0000 2024/05/20 00:00 日次処理の実行",
                 "0000 2024/05/20 00:00 今週の予定(2024/05/19-2024/05/25)",
                 "0002 2024/05/20 00:00 [予定日時＿] 2024/05/17 00:00-xx:xx 深夜作業",
                 "0003 2024/05/20 00:01 [予定日時＿] 2024/05/20 00:00-xx:xx 週明け",
                 "0000 2024/05/20 09:00 日次処理の実行", " <<< 予定通知テストを終了します。>>>"}));
}

// A BODY mark without quotes reports the missing start mark. A FILE mark naming an absent file
// reports that file's path. A quoted BODY naming an existing file adds no error line. Each error
// line carries its notice's number and time.
TEST_F(NotificationSimulatorTest, BodyMarkupErrorsAreListedUnderTheirNotice) {
  const test::TempFolder folder;
  test::WriteFileBytes(folder.File("agenda.txt"), "agenda\r\n");
  Add(At(2024, 5, 14, 10, 0), JustTime, "会議", 11, 0).Body = "議題は次のとおり\n<$BODY=notes.txt>\n";
  Add(At(2024, 5, 14, 11, 0), JustTime, "資料送付").Body = "<$FILE=\"" + folder.File("missing.pdf") + "\">";
  Add(At(2024, 5, 14, 12, 0), JustTime, "昼会", 13, 0).Body = "<$BODY=\"" + folder.File("agenda.txt") + "\">";

  EXPECT_EQ(Simulate({2024, 5, 14}, {2024, 5, 14}),
            Log({" <<< 2024年05月14日に通知する予定を検索します。>>>", "0000 2024/05/14 09:00 日次処理の実行",
                 "0001 2024/05/14 10:00 [予定日時＿] 2024/05/14 10:00-11:00 会議",
                 "0001 2024/05/14 10:00 <本文エラー> 2024/05/14 10:00-11:00 ファイル名の開始マーク'\"'が有りません。",
                 "0002 2024/05/14 11:00 [予定日時＿] 2024/05/14 11:00-xx:xx 資料送付",
                 "0002 2024/05/14 11:00 <本文エラー> 2024/05/14 11:00-xx:xx 添付ファイル(" +
                     folder.File("missing.pdf") + ")が有りません。",
                 "0003 2024/05/14 12:00 [予定日時＿] 2024/05/14 12:00-13:00 昼会",
                 " <<< 予定通知テストを終了します。>>>"}));
}

// Send weekday Friday: next week's summary on Friday only; the automatic read is only announced.
TEST_F(NotificationSimulatorTest, WeeklySummaryOnItsWeekday) {
  // The automatic read is only logged and no file is read. On the Friday the summary of next week,
  // Sunday to Saturday, comes before today's summary; on the other days there is none.
  settings_.base.DataAutoRead = 1;
  settings_.notice.SendNextWeekSchedule = 1;
  settings_.notice.SendNowDaySchedule = 1;

  EXPECT_EQ(Simulate({2024, 5, 15}, {2024, 5, 18}),
            Log({" <<< 2024年05月15日に通知する予定を検索します。>>>", "0000 2024/05/15 09:00 日次処理の実行",
                 "0000 2024/05/15 09:00 スケジュールファイル自動読み込み実行",
                 "0000 2024/05/15 09:00 今日の予定(2024/05/15)", " <<< 2024年05月16日に通知する予定を検索します。>>>",
                 "0000 2024/05/16 09:00 日次処理の実行", "0000 2024/05/16 09:00 スケジュールファイル自動読み込み実行",
                 "0000 2024/05/16 09:00 今日の予定(2024/05/16)", " <<< 2024年05月17日に通知する予定を検索します。>>>",
                 "0000 2024/05/17 09:00 日次処理の実行", "0000 2024/05/17 09:00 スケジュールファイル自動読み込み実行",
                 "0000 2024/05/17 09:00 次週の予定(2024/05/19-2024/05/25)",
                 "0000 2024/05/17 09:00 今日の予定(2024/05/17)", " <<< 2024年05月18日に通知する予定を検索します。>>>",
                 "0000 2024/05/18 09:00 日次処理の実行", "0000 2024/05/18 09:00 スケジュールファイル自動読み込み実行",
                 "0000 2024/05/18 09:00 今日の予定(2024/05/18)", " <<< 予定通知テストを終了します。>>>"}));
}

// Across 29 February; the kinds with counts show them, the record's own in brackets and the
// settings' in parentheses.
TEST_F(NotificationSimulatorTest, LeapYearMonthEndWithCountedKinds) {
  // The record's own two days and 90 minutes appear in brackets. The settings' one day and 120
  // minutes appear in parentheses. On the event day the counted notices come at 08:00 and 08:30
  // for 10:00, before that day's 09:00 daily run.
  settings_.notice.SendNowDaySchedule = 1;
  settings_.notice.SendSetDay = 1;
  settings_.notice.SendSetTime = 1;
  ScheduleRecord& record = Add(At(2024, 3, 1, 10, 0), RecordSetDay | RecordSetTime, "月初会議", 11, 0);
  record.LeadDays = 2;
  record.LeadMinutes = 90;

  EXPECT_EQ(Simulate({2024, 2, 28}, {2024, 3, 1}),
            Log({" <<< 2024年02月28日に通知する予定を検索します。>>>", "0000 2024/02/28 09:00 日次処理の実行",
                 "0000 2024/02/28 09:00 今日の予定(2024/02/28)",
                 "0001 2024/02/28 09:00 [日数前　 2] 2024/03/01 10:00-11:00 月初会議",
                 " <<< 2024年02月29日に通知する予定を検索します。>>>", "0000 2024/02/29 09:00 日次処理の実行",
                 "0000 2024/02/29 09:00 今日の予定(2024/02/29)",
                 "0001 2024/02/29 09:00 (日数前　 1) 2024/03/01 10:00-11:00 月初会議",
                 " <<< 2024年03月01日に通知する予定を検索します。>>>",
                 "0001 2024/03/01 08:00 (時間前 120) 2024/03/01 10:00-11:00 月初会議",
                 "0001 2024/03/01 08:30 [時間前  90] 2024/03/01 10:00-11:00 月初会議",
                 "0000 2024/03/01 09:00 日次処理の実行", "0000 2024/03/01 09:00 今日の予定(2024/03/01)",
                 " <<< 予定通知テストを終了します。>>>"}));
  // The run ends at 23:00 of its last day, which here is the day after 29 February.
  EXPECT_EQ(simulator_.HourText(), "2024年03月01日(金) 23時");
}

// An accepted start restarts the run with only the first day's banner at hour 0. A refused start
// returns its reason and leaves the running simulation's log, hour text and clock as they were.
TEST_F(NotificationSimulatorTest, StartChecksRefuseWithoutChangingAnything) {
  struct Case {
    CalendarDate from;
    CalendarDate to;
    bool confirmed;
    TestRunStart expected;
  };
  // Thirty-one days apart is accepted, while one day more needs confirmation. An end before the
  // start is refused even when confirmed, and a range across a year end is accepted.
  const Case cases[] = {
      {{2024, 5, 14}, {2024, 5, 14}, false, TestRunStart::Started},
      {{2024, 5, 14}, {2024, 5, 13}, false, TestRunStart::EndBeforeStart},
      {{2024, 5, 14}, {2024, 5, 13}, true, TestRunStart::EndBeforeStart},
      {{2024, 1, 1}, {2024, 2, 1}, false, TestRunStart::Started},               // 31 days apart
      {{2024, 1, 1}, {2024, 2, 2}, false, TestRunStart::LongRangeUnconfirmed},  // 32 days apart
      {{2024, 1, 1}, {2024, 2, 2}, true, TestRunStart::Started},
      {{2023, 12, 31}, {2024, 1, 1}, false, TestRunStart::Started},
  };
  Add(At(2024, 5, 14, 0, 0), JustTime, "予定");
  for (const Case& c : cases) {
    // A running simulation an hour in, which a refused start must leave as it is.
    ASSERT_EQ(simulator_.BeginTestRun({2024, 5, 14}, {2024, 5, 14}, false), TestRunStart::Started);
    simulator_.Tick();
    const std::string log = simulator_.LogText();
    const std::string hour = simulator_.HourText();
    const TestRunStart result = simulator_.BeginTestRun(c.from, c.to, c.confirmed);
    EXPECT_EQ(result, c.expected) << c.from.year << "/" << c.from.month << "/" << c.from.day << " - " << c.to.year
                                  << "/" << c.to.month << "/" << c.to.day;
    EXPECT_TRUE(simulator_.IsRunning());
    if (result == TestRunStart::Started) {
      // A fresh start's log holds nothing but the banner of its first day.
      EXPECT_EQ(simulator_.LogText(), DayBannerLine(At(c.from.year, c.from.month, c.from.day)));
      EXPECT_EQ(simulator_.Now().hour, 0);
    } else {
      EXPECT_EQ(simulator_.LogText(), log);
      EXPECT_EQ(simulator_.HourText(), hour);
      EXPECT_EQ(simulator_.Now().hour, 1);
    }
  }
}

// STOP halts where the run is; a new start begins afresh, its hourly count included, even when the
// stopped run had used up the same simulated hour.
TEST_F(NotificationSimulatorTest, StopThenRestartRunsAfresh) {
  // Six reminders at 00:00 stay within the hourly limit, so a full run from a new simulator shows
  // no mark. That log is what a restart must produce.
  for (int i = 1; i <= 6; ++i) Add(At(2024, 5, 14, 0, 0), JustTime, "予定" + std::to_string(i));
  NotificationSimulator fresh(table_, settings_);
  ASSERT_EQ(fresh.BeginTestRun({2024, 5, 14}, {2024, 5, 14}, false), TestRunStart::Started);
  fresh.RunToEnd();
  const std::string expected = fresh.LogText();
  ASSERT_EQ(expected.find(kHourlyLimitMark), std::string::npos);

  ASSERT_EQ(simulator_.BeginTestRun({2024, 5, 14}, {2024, 5, 14}, false), TestRunStart::Started);
  // The first tick covers hour 0 and sends all six reminders, from 00:00 to 00:05. Stop then
  // appends the forced-stop line, and later ticks change nothing.
  simulator_.Tick();
  simulator_.Stop();
  EXPECT_FALSE(simulator_.IsRunning());
  const std::string stopped = simulator_.LogText();
  EXPECT_EQ(stopped.substr(stopped.size() - std::string(kForcedStopLine).size()), kForcedStopLine);
  EXPECT_NE(stopped.find("0006 2024/05/14 00:05 [予定日時＿]"), std::string::npos);
  EXPECT_FALSE(simulator_.Tick().textsChanged);
  EXPECT_EQ(simulator_.LogText(), stopped);

  // If the count of the stopped hour carried over, these six sends would exceed the limit of six,
  // be marked, and the log would differ from the expected one.
  ASSERT_EQ(simulator_.BeginTestRun({2024, 5, 14}, {2024, 5, 14}, false), TestRunStart::Started);
  simulator_.RunToEnd();
  EXPECT_EQ(simulator_.LogText(), expected);
}

// The simulation keeps its own marks: the live ones stay as they were, and a second run lists the
// same reminders again.
TEST_F(NotificationSimulatorTest, LiveSendStateStaysUntouched) {
  // The first record already has its at-time notice marked as sent, the second is marked as having
  // nothing more to send, and the third is deleted. The simulation still lists every reminder of
  // the first two and skips only the deleted record.
  Add(At(2024, 5, 14, 10, 0), JustTime | SchDay, "送信済み").SentKinds = JustTime;
  Add(At(2024, 5, 14, 11, 0), JustTime, "全送信済み").SentKinds = kNothingMoreToSend;
  Add(At(2024, 5, 14, 12, 0), JustTime, "削除済み").Options = OptDeleted;

  const std::string first = Simulate({2024, 5, 14}, {2024, 5, 14});
  EXPECT_EQ(first, Log({" <<< 2024年05月14日に通知する予定を検索します。>>>", "0000 2024/05/14 09:00 日次処理の実行",
                        "0001 2024/05/14 09:00 [予定日＿＿] 2024/05/14 10:00-xx:xx 送信済み",
                        "0001 2024/05/14 10:00 [予定日時＿] 2024/05/14 10:00-xx:xx 送信済み",
                        "0002 2024/05/14 11:00 [予定日時＿] 2024/05/14 11:00-xx:xx 全送信済み",
                        " <<< 予定通知テストを終了します。>>>"}));
  // A second run repeats the log exactly, and the table's marks stay as they were, so simulated
  // sends never reach the records.
  EXPECT_EQ(Simulate({2024, 5, 14}, {2024, 5, 14}), first);
  EXPECT_EQ(table_.Record(0).SentKinds, JustTime);
  EXPECT_EQ(table_.Record(1).SentKinds, kNothingMoreToSend);
  EXPECT_EQ(table_.Record(2).SentKinds, 0);
}

// The power switch and Stop each log their line even with no run. With no run, the hour text stays
// empty.
TEST_F(NotificationSimulatorTest, PowerSwitchWorksWithoutARunningSimulation) {
  simulator_.TogglePower();
  simulator_.TogglePower();
  simulator_.Stop();
  EXPECT_EQ(simulator_.LogText(),
            Log({" <<< PC 電源OFF状態をテストします。>>>", " <<< PC 電源ON状態をテストします。>>>",
                 " <<< 予定通知テストを強制終了します。>>>"}));
  EXPECT_FALSE(simulator_.IsPowerOff());
  EXPECT_EQ(simulator_.HourText(), "");
}

}  // namespace
}  // namespace yosmera
