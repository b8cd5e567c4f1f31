// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/settings/NoticeSettingsModel.h"

#include <gtest/gtest.h>

#include "settings/NoticeKinds.h"

// The boxes are set from whole strings: GCC 12's Release build takes the in-place replace of a
// string by a short literal for an overlapping copy (-Wrestrict).
namespace yosmera {
namespace {

// Default settings give a form that passes validation, so each test can change single boxes on top
// of it.
NoticeSettingsForm ValidForm() { return NoticeFormFromSettings(NoticeSettings{}); }

TEST(NoticeSettingsModel, TimesAreShownAsHoursAndMinutes) {
  struct Case {
    std::int32_t minutes;
    const char* hours;
    const char* rest;
  };
  // Both stored minute counts split into whole hours and the remainder. For example, 90 becomes 1
  // and 30, and 1439 becomes 23 and 59.
  for (const Case c : {Case{540, "9", "0"}, Case{90, "1", "30"}, Case{0, "0", "0"}, Case{1439, "23", "59"}}) {
    NoticeSettings settings;
    settings.DayScheduleTime = c.minutes;
    settings.SendSetTimeCount = c.minutes;
    const NoticeSettingsForm form = NoticeFormFromSettings(settings);
    EXPECT_EQ(form.dailyHour, c.hours);
    EXPECT_EQ(form.dailyMinute, c.rest);
    EXPECT_EQ(form.setTimeHours, c.hours);
    EXPECT_EQ(form.setTimeMinutes, c.rest);
  }
}

TEST(NoticeSettingsModel, HoursAndMinutesAreStoredAsMinutes) {
  NoticeSettingsForm form = ValidForm();
  form.dailyHour = std::string("17");
  form.dailyMinute = std::string("30");
  form.setTimeHours = std::string("1");
  form.setTimeMinutes = std::string("30");
  form.setDayCount = std::string("3");
  // An empty optional means every box passed.
  ASSERT_FALSE(ValidateNoticeForm(form));
  NoticeSettings saved;
  ApplyNoticeForm(form, saved);
  // 17 × 60 + 30 = 1050 and 1 × 60 + 30 = 90.
  EXPECT_EQ(saved.DayScheduleTime, 1050);
  EXPECT_EQ(saved.SendSetTimeCount, 90);
  EXPECT_EQ(saved.SendSetDayCount, 3);
}

TEST(NoticeSettingsModel, WeekdayOutsideSundayToFridayIsSaturday) {
  struct Case {
    std::int32_t stored;
    int shown;
  };
  // Stored values outside 0 to 5, including 9 and -1, show and save as 6.
  for (const Case c : {Case{0, 0}, Case{5, 5}, Case{6, 6}, Case{9, 6}, Case{-1, 6}}) {
    NoticeSettings settings;
    settings.WeekScheduleSendDay = c.stored;
    const NoticeSettingsForm form = NoticeFormFromSettings(settings);
    for (int day = 0; day < kWeekdayCount; ++day) EXPECT_EQ(form.weekday[day], day == c.shown) << c.stored;
    ApplyNoticeForm(form, settings);
    EXPECT_EQ(settings.WeekScheduleSendDay, c.shown) << c.stored;
  }
  NoticeSettingsForm none = ValidForm();
  // With no weekday button on, saving also gives 6.
  none.weekday = {};
  NoticeSettings saved;
  ApplyNoticeForm(none, saved);
  EXPECT_EQ(saved.WeekScheduleSendDay, 6);
}

TEST(NoticeSettingsModel, CheckBoxesAndTextsRoundTrip) {
  NoticeSettings settings;
  settings.SendJustTime = 1;
  settings.SendSetDay = 2;  // not 1: the program does not remind
  settings.SubAddSchedule = 0;
  settings.BodyAddSchedule = 1;
  settings.SendNowDaySchedule = 1;
  settings.ToAddress = "to@example.jp";
  settings.BccAddress = "bcc@example.jp";
  settings.SubjectHed = "[会議]";
  settings.DaySendMailToAddress = "day@example.jp";
  const NoticeSettingsForm form = NoticeFormFromSettings(settings);
  EXPECT_TRUE(form.sendJustTime);
  // A stored 2 shows unchecked and saves as 0. NoticeMaskOf is still equal, so the change does not
  // alter what gets sent.
  EXPECT_FALSE(form.sendSetDay);
  NoticeSettings saved;
  ApplyNoticeForm(form, saved);
  EXPECT_EQ(saved.SendJustTime, 1);
  EXPECT_EQ(saved.SendSetDay, 0);
  EXPECT_EQ(NoticeMaskOf(saved), NoticeMaskOf(settings));
  EXPECT_EQ(saved.SubAddSchedule, 0);
  EXPECT_EQ(saved.BodyAddSchedule, 1);
  EXPECT_EQ(saved.SendNowDaySchedule, 1);
  EXPECT_EQ(saved.ToAddress, "to@example.jp");
  EXPECT_EQ(saved.BccAddress, "bcc@example.jp");
  EXPECT_EQ(saved.SubjectHed, "[会議]");
  EXPECT_EQ(saved.DaySendMailToAddress, "day@example.jp");
}

TEST(NoticeSettingsModel, EachNumberBoxIsChecked) {
  struct Case {
    // The pointer to member picks the one box each case changes on a valid form.
    std::string NoticeSettingsForm::*box;
    const char* text;
    std::optional<NoticeField> failing;
  };
  using F = NoticeSettingsForm;
  // Daily hours accept 0 to 23 and minutes 0 to 59, with surrounding spaces allowed. A negative
  // day count and 75 lead minutes pass. The last case fails because 40000000 × 60 = 2.4e9 exceeds
  // the int32 maximum of 2147483647.
  const Case cases[] = {
      {&F::dailyHour, "24", NoticeField::DailyHour},
      {&F::dailyHour, "-1", NoticeField::DailyHour},
      {&F::dailyHour, "九", NoticeField::DailyHour},
      {&F::dailyHour, " 23 ", std::nullopt},
      {&F::dailyMinute, "60", NoticeField::DailyMinute},
      {&F::dailyMinute, "", NoticeField::DailyMinute},
      {&F::dailyMinute, "59", std::nullopt},
      {&F::setDayCount, "x", NoticeField::SetDayCount},
      {&F::setDayCount, "-3", std::nullopt},
      {&F::setTimeHours, "1.5", NoticeField::SetTimeHours},
      {&F::setTimeHours, "999", std::nullopt},
      {&F::setTimeMinutes, "", NoticeField::SetTimeMinutes},
      {&F::setTimeMinutes, "75", std::nullopt},
      // Counts are not limited, but hours and minutes together must fit the setting.
      {&F::setTimeHours, "40000000", NoticeField::SetTimeHours},
  };
  for (const Case& c : cases) {
    NoticeSettingsForm form = ValidForm();
    form.*c.box = c.text;
    const auto error = ValidateNoticeForm(form);
    // ASSERT stops here, so a missing error is never dereferenced below.
    ASSERT_EQ(error.has_value(), c.failing.has_value()) << c.text;
    if (error) {
      EXPECT_EQ(error->field, *c.failing) << c.text;
    }
  }
}

// Three boxes fail at once; the error reports only one at a time.
TEST(NoticeSettingsModel, TheFirstFailingBoxInTheDialogsOrderIsNamed) {
  NoticeSettingsForm form = ValidForm();
  form.dailyMinute = std::string("60");
  form.setTimeMinutes = std::string("x");
  form.dailyHour = std::string("24");
  auto error = ValidateNoticeForm(form);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->field, NoticeField::DailyHour);
  EXPECT_EQ(error->message, "日次処理時刻の時には 0 から 23 までの整数を入力してください。");

  form.dailyHour = std::string("9");
  error = ValidateNoticeForm(form);
  ASSERT_TRUE(error);
  // With the daily hour fixed, the lead-time minutes come next, ahead of the still-bad daily
  // minute.
  EXPECT_EQ(error->field, NoticeField::SetTimeMinutes);
  EXPECT_EQ(error->message, "指定時間前の分には整数を入力してください。");

  form.setTimeMinutes = std::string("0");
  error = ValidateNoticeForm(form);
  ASSERT_TRUE(error);
  // Only once the lead minutes pass is the daily minute named, with its range in the message.
  EXPECT_EQ(error->field, NoticeField::DailyMinute);
  EXPECT_EQ(error->message, "日次処理時刻の分には 0 から 59 までの整数を入力してください。");
}

}  // namespace
}  // namespace yosmera
