// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controller/ControllerHarness.h"

namespace yosmera::test {
namespace {

using DailyProcessingTest = ControllerHarness;

// The last run was two days back and the clock starts at 08:00. The first tick catches up,
// reporting the 13th as yesterday with no appointments, and an appointment added shortly before
// 09:00 then appears in today's summary.
TEST_F(DailyProcessingTest, CatchesUpYesterdayBeforeTheDailyTimeAndSendsTodayAtIt) {
  clock.Set(2026, 12, 14, 8, 0, 0);
  store.WriteText(kScheduleControlSection, "BatchDateTime", "2026/12/12 09:00");
  store.WriteInt(kNoticeSection, "SendNowDaySchedule", 1);
  store.WriteText(kNoticeSection, "DaySendMailToAddress", "day@x.jp");
  StartRunning();
  Run(1);
  EXPECT_TRUE(Logged("日次処理の開始"));
  EXPECT_EQ(Log().back(), "昨日のスケジュール通知");
  ASSERT_EQ(MailCount(), 1u);
  EXPECT_EQ(ScriptField(Script(0), "Subject"), "[予定] 昨日の予定(2026/12/13)");
  EXPECT_EQ(ScriptField(Script(0), "To"), "day@x.jp");
  EXPECT_EQ(ScriptField(Script(0), "TextBody").rfind("スケジュールは有りません。", 0), 0u);
  // Ending the catch-up mail's process keeps the 09:00 summary from finding its channel busy.
  launcher.EndAll(0);

  // Nothing more until 09:00, then today's summary.
  Run(3595);
  // 08:00:04 plus 3595 seconds is 08:59:59, one second before the daily time.
  EXPECT_EQ(MailCount(), 1u);
  AddAppointment(14, 13, 0, "打合せ", 0);
  Run(10);
  ASSERT_EQ(MailCount(), 2u);
  EXPECT_EQ(Log().back(), "今日のスケジュール通知");
  EXPECT_EQ(ScriptField(Script(1), "Subject"), "[予定] 今日の予定(2026/12/14)");
  EXPECT_NE(ScriptField(Script(1), "TextBody").find("打合せ"), std::string::npos);
}

TEST_F(DailyProcessingTest, WeeklySummaryOnItsWeekdayAndInACatchUpWeek) {
  struct Case {
    int day;
    const char* lastSend;
    const char* line;
    const char* subject;
  };
  // The 18th is a Friday, so next week goes out. On the 16th with the last send on the 4th, a week
  // was missed and this week goes as catch-up. With the last send on the 11th, nothing is due.
  const Case cases[] = {
      {18, "2026/12/11 09:00", "次週のスケジュール通知", "[予定] 次週の予定(2026/12/20-2026/12/26)"},
      {16, "2026/12/04 09:00", "今週のスケジュール通知", "[予定] 今週の予定(2026/12/13-2026/12/19)"},
      {16, "2026/12/11 09:00", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    clock.Set(2026, 12, c.day, 9, 0, 0);
    store.WriteInt(kNoticeSection, "SendNextWeekSchedule", 1);
    store.WriteInt(kNoticeSection, "WeekScheduleSendDay", 5);
    store.WriteText(kNoticeSection, "AddMailToAddress", "week@x.jp");
    store.WriteText(kScheduleControlSection, "WeekScheduleSend", c.lastSend);
    // A fresh launcher per case keeps MailCount and Script(0) to this case's mail; Start rebuilds
    // the controller from the store just written.
    launcher = FakeProcessLauncher();
    Start();
    const std::size_t before = Log().size();
    RunDailyProcessing();
    if (!c.line) {
      EXPECT_EQ(Log().size(), before);
      EXPECT_EQ(MailCount(), 0u);
      continue;
    }
    EXPECT_EQ(Log().back(), c.line);
    ASSERT_EQ(MailCount(), 1u);
    EXPECT_EQ(ScriptField(Script(0), "Subject"), c.subject);
    EXPECT_EQ(ScriptField(Script(0), "To"), "week@x.jp");
  }
}

TEST_F(DailyProcessingTest, BusyChannelsAndAnEmptyRecipient) {
  clock.Set(2026, 12, 18, 9, 0, 0);
  store.WriteInt(kNoticeSection, "SendNextWeekSchedule", 1);
  store.WriteText(kNoticeSection, "AddMailToAddress", "week@x.jp");
  store.WriteInt(kNoticeSection, "SendNowDaySchedule", 1);
  Start();
  RunDailyProcessing();
  // The daily summary has no recipient: the weekly mail still goes, and the daily one is logged in
  // two lines, an empty address and then the failure.
  EXPECT_EQ(Log()[Log().size() - 3], "次週のスケジュール通知");
  EXPECT_EQ(Log()[Log().size() - 2], "送信先アドレスが有りません 今日の予定(2026/12/18)");
  EXPECT_EQ(Log().back(), "今日のスケジュール通知失敗");

  state->settings.notice.DailySummaryTo = "day@x.jp";
  RunDailyProcessing();  // the week summary's process still runs
  EXPECT_EQ(Log()[Log().size() - 2], "週間予定が送信出来ません（リソースがビジーです）");
  EXPECT_EQ(Log().back(), "今日のスケジュール通知");
  RunDailyProcessing();
  // The third run finds the daily channel busy too, so only two mails were started in all.
  EXPECT_EQ(Log().back(), "今日のスケジュールを送信出来ません（リソースがビジーです）");
  EXPECT_EQ(MailCount(), 2u);
}

TEST_F(DailyProcessingTest, RereadMergesTheFileAndPurgeSavesTheStateAtOnce) {
  clock.Set(2026, 12, 16, 9, 0, 0);  // Wednesday: this week began on Sunday the 13th
  store.WriteInt(kBaseSection, "DataAutoRead", 1);
  Start();
  // The 12th lies before this week and is purged. The 13th stays with its send state, and the
  // file's 20th is merged in after it.
  AddAppointment(12, 10, 0, "先週");
  AddAppointment(13, 10, 0, "今週日曜").SentKinds = 2;
  state->settings.base.ScheduleFile = WriteSchedule("plan.csv", {Line(20, "10:00", "来週")});
  RunDailyProcessing();
  EXPECT_EQ(Log().back(), "日次処理　スケジュールファイル自動読み込み実行");
  ASSERT_EQ(Table().Count(), 2);
  EXPECT_EQ(Table().Record(0).Subject, "今週日曜");
  EXPECT_EQ(Table().Record(0).SentKinds, 2);
  EXPECT_EQ(Table().Record(1).Subject, "来週");
  EXPECT_EQ(view.dataLabel, "予定データ有り");

  // A failed re-read changes nothing; the purge alone already saved the state.
  state->settings.base.ScheduleFile = work.File("missing.csv");
  // On Monday the 21st the week begins on the 20th, so the 13th is purged and the state is saved
  // even though the re-read then fails.
  clock.Set(2026, 12, 21, 9, 0, 0);
  RunDailyProcessing();
  EXPECT_EQ(Log()[Log().size() - 3], "日次処理　スケジュールファイル自動読み込み失敗");
  EXPECT_EQ(Log()[Log().size() - 2], "スケジュールデータエラー　行番号=1");
  EXPECT_EQ(Log().back(), "ファイルを開けません。(No such file or directory)");
  ASSERT_EQ(Table().Count(), 1);
  // The saved state no longer has the 13th but still has the 20th, so it was written after the
  // purge.
  const std::string saved = ReadFileBytes(work.File("$$$_ScheduleSaveData.csv"));
  EXPECT_EQ(saved.find("2026/12/13"), std::string::npos);
  EXPECT_NE(saved.find("2026/12/20"), std::string::npos);
}

TEST_F(DailyProcessingTest, EmptyScheduleFileSkipsTheReread) {
  store.WriteInt(kBaseSection, "DataAutoRead", 1);
  Start();
  // Clearing the file after Start, with DataAutoRead on, leaves the daily run nothing to log.
  state->settings.base.ScheduleFile.clear();
  const std::size_t before = Log().size();
  RunDailyProcessing();
  EXPECT_EQ(Log().size(), before);
}

// A run cut short (a crash, a kill) before its re-read was done must run again at the next start,
// so the run is recorded only after the re-read, and before any summary can leave.
TEST_F(DailyProcessingTest, TheRunIsRecordedOnceTheRereadIsDone) {
  clock.Set(2026, 12, 16, 9, 0, 0);
  // Yesterday at 09:00 as the last run, with the clock at 09:00, makes a run due on the first
  // tick.
  store.WriteText(kScheduleControlSection, "BatchDateTime", "2026/12/15 09:00");
  store.WriteInt(kBaseSection, "DataAutoRead", 1);
  store.WriteText(kBaseSection, "ScheduleFile", WriteSchedule("plan.csv", {Line(17, "10:00", "明日")}));
  std::string recordedDuringReread;
  // The refresh that comes with the re-read reads the stored run time at that moment, and it must
  // still be yesterday's.
  view.onRefresh = [this, &recordedDuringReread] {
    recordedDuringReread = store.ReadText(kScheduleControlSection, "BatchDateTime", "");
  };
  StartRunning();
  Run(1);
  EXPECT_TRUE(Logged("日次処理　スケジュールファイル自動読み込み実行"));
  EXPECT_EQ(recordedDuringReread, "2026/12/15 09:00");
  EXPECT_EQ(store.ReadText(kScheduleControlSection, "BatchDateTime", ""), "2026/12/16 09:00");
  const std::size_t before = Log().size();
  Run(60);
  // Sixty more seconds bring no second run, since the stored run time is now today's.
  EXPECT_EQ(Log().size(), before);  // once a day
}

}  // namespace
}  // namespace yosmera::test
