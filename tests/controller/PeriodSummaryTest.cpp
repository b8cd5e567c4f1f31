// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controller/ControllerHarness.h"

namespace yosmera::test {
namespace {

using PeriodSummaryTest = ControllerHarness;
using ::testing::ElementsAre;

// Week periods go to AddMailToAddress and day periods to DaySendMailToAddress. Titles count from
// the harness day, 2026/12/14. ThisWeek spans 12/13 to 12/19, Sunday to Saturday, and NextWeek
// starts seven days later on 12/20.
TEST_F(PeriodSummaryTest, NotifyCommandsConfirmTheRecipientOfTheirPeriod) {
  struct Case {
    Period period;
    const char* title;
    const char* to;
    const char* line;
  };
  const Case cases[] = {
      {Period::ThisWeek, "今週の予定(2026/12/13-2026/12/19)", "week@x.jp", "今週のスケジュール通知"},
      {Period::NextWeek, "次週の予定(2026/12/20-2026/12/26)", "week@x.jp", "次週のスケジュール通知"},
      {Period::Today, "今日の予定(2026/12/14)", "day@x.jp", "今日のスケジュール通知"},
      {Period::Tomorrow, "明日の予定(2026/12/15)", "day@x.jp", "明日のスケジュール通知"},
      {Period::DayAfterTomorrow, "明後日の予定(2026/12/16)", "day@x.jp", "明後日のスケジュール通知"},
  };
  store.WriteText(kNoticeSection, "AddMailToAddress", "week@x.jp");
  store.WriteText(kNoticeSection, "DaySendMailToAddress", "day@x.jp");
  // With an empty header the mail's Subject must equal the confirmed title exactly.
  store.WriteText(kNoticeSection, "SubjectHed", "");
  Start();
  Run(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    controller->NotifyCommand(c.period);
    EXPECT_EQ(prompter.confirmedTitles.back(), c.title);
    EXPECT_EQ(Log().back(), c.line);
    const std::string& script = Script(MailCount() - 1);
    EXPECT_EQ(ScriptField(script, "Subject"), c.title);
    EXPECT_EQ(ScriptField(script, "To"), c.to);
    EXPECT_EQ(ScriptField(script, "Cc"), "");
    // Ending the mail frees the channel, so the next case's command is not answered with the busy
    // message.
    launcher.EndAll(0);
    Run(2);
  }
}

TEST_F(PeriodSummaryTest, EditedRecipientIsUsedOnceAndAClearedOneSendsNothing) {
  store.WriteText(kNoticeSection, "DaySendMailToAddress", "day@x.jp");
  Start();
  Run(3);
  AddAppointment(14, 10, 0, "会議", 0);
  prompter.editedRecipient = "other@x.jp";
  controller->NotifyCommand(Period::Today);
  ASSERT_EQ(MailCount(), 1u);
  EXPECT_EQ(ScriptField(Script(0), "To"), "other@x.jp");
  EXPECT_NE(ScriptField(Script(0), "TextBody").find("会議"), std::string::npos);
  EXPECT_EQ(state->settings.notice.DaySendMailToAddress, "day@x.jp");

  // A second command while the first mail is still under way: only the busy message.
  controller->NotifyCommand(Period::Today);
  // The busy command shows only the message and never reaches the confirmation, so confirmedTitles
  // still holds one title.
  EXPECT_THAT(prompter.messages, ElementsAre("メール送信中です。\n暫く待って操作を行ってください。"));
  EXPECT_EQ(prompter.confirmedTitles.size(), 1u);

  launcher.EndAll(0);
  Run(2);
  prompter.messages.clear();
  // Clearing the recipient in the prompt gives the no-address message, and nothing is logged.
  prompter.editedRecipient = "";
  const std::size_t before = Log().size();
  controller->NotifyCommand(Period::Tomorrow);
  EXPECT_THAT(prompter.messages, ElementsAre("送信先アドレスが有りません。"));
  EXPECT_EQ(Log().size(), before);

  // Declining the confirmation sends nothing and shows no message; the mail count stays at the
  // first mail.
  prompter.confirmRecipient = false;
  prompter.messages.clear();
  controller->NotifyCommand(Period::Tomorrow);
  EXPECT_TRUE(prompter.messages.empty());
  EXPECT_EQ(MailCount(), 1u);
}

}  // namespace
}  // namespace yosmera::test
