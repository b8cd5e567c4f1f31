// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "controller/ControllerHarness.h"

namespace yosmera::test {
namespace {

using RunLoopTest = ControllerHarness;
using ::testing::ElementsAre;

TEST_F(RunLoopTest, StartsWithTheFirstLogLineAndTheStoppedState) {
  Start();
  const auto log = Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "スケジュール通知を起動しました。");
  // A first start: the work folder holds no saved state yet, which is no failure.
  EXPECT_THAT(log, ElementsAre("スケジュール通知を起動しました。",
                               "保存されたスケジュール通知状態は有りません。新しく始めます。"));
  EXPECT_EQ(view.runLabel, "スケジュール停止中");
  EXPECT_EQ(view.runCaption, "開始(&R)");
  EXPECT_EQ(view.mailLabel, "");
  EXPECT_EQ(view.dataLabel, "予定データ無し");
  EXPECT_TRUE(timers.IsArmed(TimerId::Start));
  EXPECT_FALSE(view.trayIcon);
}

TEST_F(RunLoopTest, StartOptionsAtTheEndOfTheSplash) {
  struct Case {
    int autoStart;
    bool answer;
    bool running;
    bool wait;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {0,
       true,
       true,
       false,
       {"スケジュールデータが有りません", "スケジュール選択スタート", "スケジュール通知を開始しました"}},
      {0, false, false, false, {"スケジュール選択スタート(キャンセル）"}},
      {1, true, true, true, {"スケジュールデータが有りません", "システム安定待ち開始(60秒)"}},
      {2, true, false, false, {"スケジュール手動スタート(起動待ち)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.autoStart);
    store.WriteInt(kBaseSection, "AutoStart", c.autoStart);
    prompter = FakePrompter();
    prompter.answers = {c.answer};
    Start();
    const std::size_t before = Log().size();
    Run(2);
    EXPECT_FALSE(view.splashEnded);
    Run(1);
    EXPECT_TRUE(view.splashEnded);
    EXPECT_EQ(LogSince(before), c.lines);
    EXPECT_EQ(controller->State().running, c.running);
    EXPECT_EQ(controller->State().startupWait, c.wait);
    EXPECT_EQ(timers.IsArmed(TimerId::Run), c.running);
    EXPECT_FALSE(timers.IsArmed(TimerId::Start));
    EXPECT_FALSE(timers.IsArmed(TimerId::MailPoll));  // no mail under way
    EXPECT_TRUE(view.trayIcon);
    EXPECT_EQ(view.runIndicator, c.running);
    EXPECT_EQ(view.runLabel, c.running ? "スケジュール動作中" : "スケジュール停止中");
    EXPECT_EQ(prompter.questions.size(), c.autoStart == 0 ? 1u : 0u);
    timers = FakeTimerHost();
    view = RecordingView();
  }
}

TEST_F(RunLoopTest, AutomaticStartWaitsSixtySecondsThenSendsWhatFellDueMeanwhile) {
  store.WriteInt(kBaseSection, "AutoStart", 1);
  clock.Set(2026, 12, 14, 9, 59, 0);
  Start();
  AddAppointment(14, 10, 0, "会議");
  Run(3);
  Run(59);
  EXPECT_EQ(MailCount(), 0u);
  EXPECT_FALSE(Logged("システム安定待ち終了"));
  Run(1);
  EXPECT_TRUE(Logged("システム安定待ち終了"));
  EXPECT_EQ(MailCount(), 0u);  // the tick that ends the wait does nothing else
  Run(1);
  ASSERT_EQ(MailCount(), 1u);
  EXPECT_EQ(ScriptField(Script(0), "Subject"), "[予定] 12/14 10:00-11:00 会議");
}

TEST_F(RunLoopTest, SixRemindersAnHourOnePerSlotAfterThePreviousMailEnded) {
  clock.Set(2026, 12, 14, 10, 0, 0);
  store.WriteText(kScheduleControlSection, "BatchDateTime", "2026/12/14 09:00");
  StartRunning();
  for (int i = 1; i <= 7; ++i) AddAppointment(14, 10, 0, "予定" + std::to_string(i));

  // While a reminder's process runs, no further reminder is looked for.
  Run(30);
  EXPECT_EQ(MailCount(), 1u);
  for (int mail = 2; mail <= 6; ++mail) {
    launcher.EndAll(0);
    Run(10);
    EXPECT_EQ(MailCount(), static_cast<std::size_t>(mail));
  }
  launcher.EndAll(0);
  const std::size_t before = Log().size();
  Run(10);
  EXPECT_EQ(MailCount(), 6u);
  EXPECT_EQ(LogSince(before), std::vector<std::string>{"送信回数オーバー 12/14 10:00 予定7"});

  // The refused reminder counts as sent: never mailed, also in the next hour.
  clock.Set(2026, 12, 14, 11, 0, 0);
  Run(60);
  EXPECT_EQ(MailCount(), 6u);
  EXPECT_EQ(Table().Record(6).SentKinds & 1, 1);
}

TEST_F(RunLoopTest, PollLogsAFailedMailAndClearsTheMailState) {
  clock.Set(2026, 12, 14, 10, 0, 0);
  store.WriteText(kScheduleControlSection, "BatchDateTime", "2026/12/14 09:00");
  StartRunning();
  AddAppointment(14, 10, 0, "会議");
  Run(1);
  ASSERT_EQ(MailCount(), 1u);
  EXPECT_EQ(view.mailLabel, "メール送信中");
  EXPECT_TRUE(timers.IsArmed(TimerId::MailPoll));
  Run(2);
  EXPECT_EQ(view.mailLabel, "メール送信中");
  launcher.EndAll(1, "550 mailbox unavailable\n");
  const std::size_t before = Log().size();
  Run(2);
  EXPECT_EQ(LogSince(before),
            (std::vector<std::string>{"スケジュールの送信に失敗しました", "550 mailbox unavailable"}));
  ASSERT_EQ(view.mailFailures.size(), 1u);
  EXPECT_EQ(view.mailFailures[0].failure, "スケジュールの送信に失敗しました");
  EXPECT_EQ(view.mailFailures[0].about, "12/14 10:00 会議");
  EXPECT_EQ(view.mailFailures[0].reason, "550 mailbox unavailable");
  EXPECT_FALSE(view.mailFailures[0].retrying);
  EXPECT_EQ(view.mailLabel, "");
  EXPECT_FALSE(timers.IsArmed(TimerId::MailPoll));  // nothing left to watch
}

// An idle program sleeps: the run timer comes once in each ten-second slot, the poll not at all.
TEST_F(RunLoopTest, AnIdleHourWakesOncePerSlot) {
  clock.Set(2026, 12, 14, 10, 0, 0);
  store.WriteText(kScheduleControlSection, "BatchDateTime", "2026/12/14 09:00");
  StartRunning();
  AddAppointment(15, 10, 0, "明日");
  std::map<TimerId, int> fired;
  for (int second = 0; second < 3600; ++second) {
    clock.AdvanceSeconds(1);
    for (const TimerId id : timers.Elapse(1000)) {
      ++fired[id];
      controller->OnTimer(id);
    }
  }
  // The first tick a second after the start (10:00:04), then one early in each slot up to 11:00:00.
  EXPECT_EQ(fired[TimerId::Run], 1 + 360);
  EXPECT_EQ(fired[TimerId::MailPoll], 0);
  EXPECT_EQ(MailCount(), 0u);
}

TEST_F(RunLoopTest, StartStopCommand) {
  store.WriteInt(kBaseSection, "AutoStart", 2);
  Start();
  Run(3);
  prompter.answers = {false};
  controller->StartStopCommand();
  EXPECT_FALSE(controller->State().running);

  prompter.answers = {true};
  controller->StartStopCommand();
  EXPECT_THAT(prompter.messages, ElementsAre("スケジュールデータが有りません。"));
  EXPECT_TRUE(controller->State().running);
  EXPECT_EQ(controller->State().lastTickSlot, -1);
  EXPECT_TRUE(timers.IsArmed(TimerId::Run));
  EXPECT_EQ(view.runLabel, "スケジュール動作中");
  EXPECT_EQ(view.runCaption, "停止(&R)");
  EXPECT_EQ(Log().back(), "スケジュール通知を開始しました");

  prompter.answers = {true};
  controller->StartStopCommand();
  EXPECT_EQ(prompter.questions.back(), "スケジュール通知を停止しますか？");
  EXPECT_FALSE(controller->State().running);
  EXPECT_FALSE(timers.IsArmed(TimerId::Run));
  EXPECT_FALSE(view.runIndicator);
  EXPECT_EQ(Log().back(), "スケジュール通知を停止しました");
}

TEST_F(RunLoopTest, ShutdownSavesTheStateThatTheNextStartRestores) {
  clock.Set(2026, 12, 14, 10, 0, 0);
  store.WriteText(kScheduleControlSection, "BatchDateTime", "2026/12/14 09:00");
  StartRunning();
  AddAppointment(14, 10, 0, "送信済み", 1 | 2);
  AddAppointment(15, 10, 0, "未送信");
  Run(1);
  ASSERT_EQ(MailCount(), 1u);
  controller->Shutdown();
  EXPECT_FALSE(timers.IsArmed(TimerId::Run));
  EXPECT_FALSE(timers.IsArmed(TimerId::MailPoll));
  EXPECT_FALSE(view.trayIcon);

  const std::uint16_t sent = Table().Record(0).SentKinds;
  ASSERT_NE(sent, 0);
  timers = FakeTimerHost();
  Start();
  ASSERT_EQ(Table().Count(), 2);
  EXPECT_EQ(Table().Record(0).Subject, "送信済み");
  EXPECT_EQ(Table().Record(0).SentKinds, sent);
  EXPECT_EQ(Table().Record(1).SentKinds, 0);
  EXPECT_EQ(view.dataLabel, "予定データ有り");
  EXPECT_EQ(Log().size(), 1u);  // no restore failure
}

// A full or broken work folder must not lose the state silently: the failure is logged with why.
TEST_F(RunLoopTest, AFailedSaveOfTheSendStateIsLoggedWithItsReason) {
  Start();
  AddAppointment(15, 10, 0, "明日");
  std::filesystem::create_directory(work.File("$$$_ScheduleSaveData.csv.new"));  // no file can go there
  controller->Shutdown();
  const std::string line = Log().back();
  EXPECT_TRUE(line.starts_with("スケジュール通知状態の保存に失敗しました。(")) << line;
  EXPECT_GT(line.size(), std::string("スケジュール通知状態の保存に失敗しました。()").size()) << line;
}

// A mail that cannot even be started (a full work folder, a missing script host) must not use up
// the reminder: it stays unsent, in memory and in the flag file, and goes out the next hour.
TEST_F(RunLoopTest, AReminderWhoseMailCouldNotStartGoesOutTheNextHour) {
  clock.Set(2026, 12, 14, 10, 0, 0);
  store.WriteText(kScheduleControlSection, "BatchDateTime", "2026/12/14 09:00");
  StartRunning();
  AddAppointment(14, 10, 0, "会議");
  ASSERT_TRUE(state->sendState.Save(state->table));
  launcher.FailNextStart();
  Run(1);
  EXPECT_TRUE(Logged("スケジュール通知メールの送信に失敗しました。(/opt/yosmera/yosmera-mailscript: 起動できません)"));
  EXPECT_EQ(Table().Record(0).SentKinds, 0);
  EXPECT_EQ(ReadFileBytes(work.File("$$$_ScheduleSaveData.csv.usSndFlag")).substr(0, 6), "0000\r\n");
  // The user is told, as of a mail that failed, that it is not given up.
  ASSERT_EQ(view.mailFailures.size(), 1u);
  EXPECT_EQ(view.mailFailures[0].about, "12/14 10:00 会議");
  EXPECT_EQ(view.mailFailures[0].reason, "/opt/yosmera/yosmera-mailscript: 起動できません");
  EXPECT_EQ(view.mailFailures[0].outlook, "送信出来るようになり次第送信します");
  EXPECT_TRUE(view.mailFailures[0].retrying);
  ASSERT_EQ(launcher.Requests().size(), 1u);  // the attempt that failed
  Run(30 * 60);
  EXPECT_EQ(launcher.Requests().size(), 1u);  // no attempt every ten seconds meanwhile
  Run(30 * 60);
  ASSERT_EQ(launcher.Requests().size(), 2u);
  EXPECT_EQ(Table().Record(0).SentKinds, 1);
}

}  // namespace
}  // namespace yosmera::test
