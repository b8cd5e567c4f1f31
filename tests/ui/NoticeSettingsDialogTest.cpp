// SPDX-License-Identifier: GPL-3.0-or-later
// The notification settings dialog through its launcher: the hour and minute boxes, the weekday,
// the enable rules, validation in the dialog's order, OK and the ways out without saving.
#include <QCheckBox>
#include <QRadioButton>

#include "Mnemonics.h"
#include "SettingsDialogHarness.h"

#include "settings/NoticeKinds.h"

namespace yosmera::test {
namespace {

// No values are seeded here, so the dialog shows the stored defaults unless a test writes some
// first.
class NoticeSettingsDialogTest : public SettingsDialogHarness {
 protected:
  void Open() { dialogs.OpenNoticeSettings(*controller, nullptr); }
};

TEST_F(NoticeSettingsDialogTest, AnHourOutOfRangeIsNamedAndNothingIsSavedUntilItIsFixed) {
  // For this stored day the dialog checks weekday6, and OK later saves 6.
  store.WriteInt(kNoticeSection, "WeekScheduleSendDay", 9);
  Start();
  const int writes = store.WriteCount();
  WhenOpen([this, writes](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "通知方法設定");
    // The defaults are 9:00 for the daily time and 2 hours 0 minutes for the set time.
    EXPECT_EQ(Edit(dialog, "dailyHour")->text(), "9");
    EXPECT_EQ(Edit(dialog, "dailyMinute")->text(), "0");
    EXPECT_EQ(Edit(dialog, "setTimeHours")->text(), "2");
    EXPECT_EQ(Edit(dialog, "setTimeMinutes")->text(), "0");
    EXPECT_TRUE(Child<QRadioButton>(dialog, "weekday6")->isChecked());
    // Hour and minute are both invalid, yet only the hour's message appears. The checks run in the
    // dialog's order and stop at the first failure.
    SetText(dialog, "dailyHour", "24");
    SetText(dialog, "dailyMinute", "75");
    PressOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompter.messages,
              std::vector<std::string>{"日次処理時刻の時には 0 から 23 までの整数を入力してください。"});
    EXPECT_EQ(dialog.focusWidget(), Edit(dialog, "dailyHour"));
    EXPECT_EQ(store.WriteCount(), writes);
    EXPECT_FALSE(Logged("予定通知方法設定完了"));

    SetText(dialog, "dailyHour", "17");
    PressOk(dialog);
    // Once the hour is fixed, the minute is the next failure reported.
    EXPECT_EQ(prompter.messages.back(), "日次処理時刻の分には 0 から 59 までの整数を入力してください。");
    EXPECT_EQ(dialog.focusWidget(), Edit(dialog, "dailyMinute"));
    SetText(dialog, "dailyMinute", "30");
    SetText(dialog, "setTimeHours", "1");
    SetText(dialog, "setTimeMinutes", "30");
    PressOk(dialog);
  });
  Open();

  const NoticeSettings& notice = controller->CurrentSettings().notice;
  // Times are kept in minutes: 17×60+30 = 1050, and 1×60+30 = 90 for the set time.
  EXPECT_EQ(notice.DailyTime, 1050);
  EXPECT_EQ(notice.SendSetTimeCount, 90);
  EXPECT_EQ(notice.WeeklySummaryDay, 6);
  EXPECT_EQ(store.Get(kNoticeSection, "DayScheduleTime"), MemorySettingsStore::Value(1050));
  EXPECT_EQ(store.Get(kNoticeSection, "WeekScheduleSendDay"), MemorySettingsStore::Value(6));
  // Mask 3 writes all three sections.
  EXPECT_TRUE(store.Has(kBaseSection, "AutoStart"));
  EXPECT_TRUE(store.Has(kMailSection, "SmtpServerPort"));
  EXPECT_TRUE(Logged("予定通知方法設定完了"));
}

TEST_F(NoticeSettingsDialogTest, OkDerivesTheReminderKindsAgain) {
  Start();
  WhenOpen([](QDialog& dialog) {
    Child<QCheckBox>(dialog, "sendDayBefore")->click();
    Child<QCheckBox>(dialog, "sendSetTime")->click();
    SetText(dialog, "toAddress", "to@example.jp");
    PressOk(dialog);
  });
  Open();
  // From the defaults, clicking these two boxes leaves exactly these two kinds in the mask.
  EXPECT_EQ(NoticeMaskOf(controller->CurrentSettings().notice), DayBefore | SetTime);
  EXPECT_EQ(controller->CurrentSettings().notice.ToAddress, "to@example.jp");
}

// Alt and a letter reaches one control of a settings dialog, never two.
TEST_F(NoticeSettingsDialogTest, NoTwoControlsOfASettingsDialogShareAKey) {
  Start();
  // Each of the three dialogs is opened in turn; an empty result means no clashes, and the title
  // names the failing dialog.
  const std::function<void()> openers[] = {[this] { dialogs.OpenBaseSettings(*controller, nullptr); },
                                           [this] { dialogs.OpenMailSettings(*controller, nullptr); },
                                           [this] { dialogs.OpenNoticeSettings(*controller, nullptr); }};
  for (const std::function<void()>& open : openers) {
    WhenOpen([](QDialog& dialog) {
      EXPECT_EQ(MnemonicClashes(dialog), QString()) << dialog.windowTitle().toStdString();
      PressCancel(dialog);
    });
    open();
  }
}

TEST_F(NoticeSettingsDialogTest, SummaryRecipientsAreEditableOnlyWithTheirSummary) {
  // With this flag stored, the daily recipient box starts enabled.
  store.WriteInt(kNoticeSection, "SendNowDaySchedule", 1);
  Start();
  WhenOpen([](QDialog& dialog) {
    // The result is 1 when all four are enabled, 0 when none are, and -1 for a mix, so a partial
    // enable fails both checks.
    const auto weekly = [&dialog] {
      bool all = true;
      bool none = true;
      for (const char* name : {"weekday0", "weekday3", "weekday6", "addMailToAddress"}) {
        const bool enabled = Child<QWidget>(dialog, name)->isEnabled();
        all = all && enabled;
        none = none && !enabled;
      }
      return all ? 1 : none ? 0 : -1;
    };
    const auto daily = [&dialog] { return Edit(dialog, "daySendMailToAddress")->isEnabled(); };
    EXPECT_EQ(weekly(), 0);
    EXPECT_TRUE(daily());
    Child<QCheckBox>(dialog, "sendNextWeekSchedule")->click();
    EXPECT_EQ(weekly(), 1);
    Child<QCheckBox>(dialog, "sendNowDaySchedule")->click();
    EXPECT_FALSE(daily());
    PressCancel(dialog);
  });
  Open();
}

TEST_F(NoticeSettingsDialogTest, CancelEscapeAndTheCloseBoxSaveNothing) {
  Start();
  for (int way = 0; way < 3; ++way) {
    // Writes are counted for each round, so each way out is checked on its own.
    const int writes = store.WriteCount();
    WhenOpen([way](QDialog& dialog) {
      SetText(dialog, "dailyHour", "17");
      Child<QRadioButton>(dialog, "weekday1")->click();
      Dismiss(dialog, way);
    });
    Open();
    EXPECT_EQ(store.WriteCount(), writes) << way;
    // 540 is 9×60, the stored time; the typed 17 and the weekday1 click must both be discarded.
    EXPECT_EQ(controller->CurrentSettings().notice.DailyTime, 540) << way;
    EXPECT_EQ(controller->CurrentSettings().notice.WeeklySummaryDay, 5) << way;
  }
  EXPECT_FALSE(Logged("予定通知方法設定完了"));
}

}  // namespace
}  // namespace yosmera::test
