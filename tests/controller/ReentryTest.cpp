// SPDX-License-Identifier: GPL-3.0-or-later
// A command that waits for the user lets the event loop run: timers and messages come inside the
// wait. Whatever they change, the command acts on the state as it is after its wait.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "common/Cp932.h"
#include "controller/ControllerHarness.h"

namespace yosmera::test {
namespace {

using ReentryTest = ControllerHarness;
using ::testing::ElementsAre;

TEST_F(ReentryTest, StartingWhileTheStartOptionStartedInsideTheQuestionStartsOnce) {
  store.WriteInt(kBaseSection, "AutoStart", 1);  // starts by itself after the splash, with the wait
  Start();
  prompter.whileWaiting = [this] { Run(3); };  // the splash ends while the question is open
  const std::size_t before = Log().size();
  controller->StartStopCommand();
  EXPECT_TRUE(controller->State().running);
  EXPECT_TRUE(controller->State().startupWait) << "the start option's wait stays";
  const std::vector<std::string> log = LogSince(before);
  EXPECT_EQ(std::count(log.begin(), log.end(), "システム安定待ち開始(60秒)"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "スケジュール通知を開始しました"), 0) << "no second start";
}

TEST_F(ReentryTest, StoppingWhatAnotherCommandStoppedInsideTheQuestionDoesNothing) {
  StartRunning();
  prompter.whileWaiting = [this] { controller->StartStopCommand(); };  // stopped inside the wait
  controller->StartStopCommand();
  EXPECT_FALSE(controller->State().running);
  const std::vector<std::string> log = Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "スケジュール通知を停止しました"), 1);
}

TEST_F(ReentryTest, ASummaryConfirmedWhileAnotherTookTheChannelIsNotSentOverIt) {
  store.WriteText(kNoticeSection, "DaySendMailToAddress", "day@x.jp");
  Start();
  prompter.whileWaiting = [this] { controller->NotifyCommand(Period::Tomorrow); };
  controller->NotifyCommand(Period::Today);
  EXPECT_EQ(MailCount(), 1u) << "one mail on the channel at a time";
  EXPECT_NE(ScriptField(Script(0), "Subject").find("明日の予定"), std::string::npos)
      << ScriptField(Script(0), "Subject");
  EXPECT_THAT(prompter.messages, ElementsAre("メール送信中です。\n暫く待って操作を行ってください。"));
}

TEST_F(ReentryTest, AFileChosenWhileAnUpdateLoadedBacksUpTheUpdatedTable) {
  Start();
  const std::string updated = WriteSchedule("configured.csv", {Line(21, "10:00", "更新された予定")});
  state->settings.base.ScheduleFile = updated;
  prompter.chosenFile = WriteSchedule("chosen.csv", {Line(22, "11:00", "選んだ予定")});
  prompter.whileWaiting = [this] { controller->OnExternalUpdate(1); };
  controller->OpenCommand(OpenMode::New);
  ASSERT_EQ(Table().Count(), 1);
  EXPECT_EQ(Table().Record(0).Subject, "選んだ予定");
  // The backup holds the table as the update left it, not as it was before the chooser opened.
  EXPECT_NE(ReadFileBytes(work.File("ScheduleBackupData.csv")).find(Utf8ToCp932("更新された予定")), std::string::npos);
}

}  // namespace
}  // namespace yosmera::test
