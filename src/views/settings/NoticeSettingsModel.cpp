// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/settings/NoticeSettingsModel.h"

#include <limits>

#include "common/UiText.h"

namespace yosmera {
namespace {

constexpr std::int32_t kMinutesPerHour = 60;

using Error = FormError<NoticeField>;

bool InRange(const std::optional<std::int32_t>& value, std::int32_t low, std::int32_t high) {
  return value && *value >= low && *value <= high;
}

// Hours and minutes as one count of minutes; nothing when it does not fit into 32 bits.
std::optional<std::int32_t> TotalMinutes(std::int32_t hours, std::int32_t minutes) {
  const long long total = static_cast<long long>(hours) * kMinutesPerHour + minutes;
  if (total < std::numeric_limits<std::int32_t>::min() || total > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(total);
}

}  // namespace

NoticeSettingsForm NoticeFormFromSettings(const NoticeSettings& settings) {
  NoticeSettingsForm form;
  form.subjectPrefix = settings.SubjectPrefix;
  form.sendJustTime = IsOn(settings.SendJustTime);
  form.sendSchDay = IsOn(settings.SendSchDay);
  form.sendDayBefore = IsOn(settings.SendDayBefore);
  form.sendSetDay = IsOn(settings.SendSetDay);
  form.setDayCount = FormNumberText(settings.SendSetDayCount);
  form.sendSetTime = IsOn(settings.SendSetTime);
  form.setTimeHours = FormNumberText(settings.SendSetTimeCount / kMinutesPerHour);
  form.setTimeMinutes = FormNumberText(settings.SendSetTimeCount % kMinutesPerHour);
  form.toAddress = settings.ToAddress;
  form.ccAddress = settings.CcAddress;
  form.bccAddress = settings.BccAddress;
  form.subjectWithStart = IsOn(settings.SubjectWithStart);
  form.bodyWithStart = IsOn(settings.BodyWithStart);
  form.dailyHour = FormNumberText(settings.DailyTime / kMinutesPerHour);
  form.dailyMinute = FormNumberText(settings.DailyTime % kMinutesPerHour);
  form.sendWeeklySummary = IsOn(settings.SendWeeklySummary);
  const std::int32_t day = settings.WeeklySummaryDay;
  form.weekday[day >= 0 && day < kWeekdayCount - 1 ? day : kWeekdayCount - 1] = true;
  form.weeklySummaryTo = settings.WeeklySummaryTo;
  form.sendDailySummary = IsOn(settings.SendDailySummary);
  form.dailySummaryTo = settings.DailySummaryTo;
  return form;
}

std::optional<FormError<NoticeField>> ValidateNoticeForm(const NoticeSettingsForm& form) {
  if (!InRange(ParseFormInteger(form.dailyHour), 0, 23)) {
    return Error{NoticeField::DailyHour, UiText("日次処理時刻の時には 0 から 23 までの整数を入力してください。")};
  }
  if (!ParseFormInteger(form.setDayCount)) {
    return Error{NoticeField::SetDayCount, UiText("指定日数前の日数には整数を入力してください。")};
  }
  const std::optional<std::int32_t> hours = ParseFormInteger(form.setTimeHours);
  if (!hours) return Error{NoticeField::SetTimeHours, UiText("指定時間前の時間には整数を入力してください。")};
  const std::optional<std::int32_t> minutes = ParseFormInteger(form.setTimeMinutes);
  if (!minutes) return Error{NoticeField::SetTimeMinutes, UiText("指定時間前の分には整数を入力してください。")};
  if (!TotalMinutes(*hours, *minutes)) {
    return Error{NoticeField::SetTimeHours, UiText("指定時間前の時間が大き過ぎます。")};
  }
  if (!InRange(ParseFormInteger(form.dailyMinute), 0, 59)) {
    return Error{NoticeField::DailyMinute, UiText("日次処理時刻の分には 0 から 59 までの整数を入力してください。")};
  }
  return std::nullopt;
}

void ApplyNoticeForm(const NoticeSettingsForm& form, NoticeSettings& settings) {
  const auto number = [](const std::string& text) { return ParseFormInteger(text).value_or(0); };
  settings.SubjectPrefix = form.subjectPrefix;
  settings.SendJustTime = FlagValue(form.sendJustTime);
  settings.SendSchDay = FlagValue(form.sendSchDay);
  settings.SendDayBefore = FlagValue(form.sendDayBefore);
  settings.SendSetDay = FlagValue(form.sendSetDay);
  settings.SendSetDayCount = number(form.setDayCount);
  settings.SendSetTime = FlagValue(form.sendSetTime);
  const auto setTime = TotalMinutes(number(form.setTimeHours), number(form.setTimeMinutes));
  settings.SendSetTimeCount = setTime.value_or(settings.SendSetTimeCount);
  settings.ToAddress = form.toAddress;
  settings.CcAddress = form.ccAddress;
  settings.BccAddress = form.bccAddress;
  settings.SubjectWithStart = FlagValue(form.subjectWithStart);
  settings.BodyWithStart = FlagValue(form.bodyWithStart);
  settings.DailyTime = TotalMinutes(number(form.dailyHour), number(form.dailyMinute)).value_or(settings.DailyTime);
  settings.SendWeeklySummary = FlagValue(form.sendWeeklySummary);
  settings.WeeklySummaryDay = kWeekdayCount - 1;
  for (int day = 0; day < kWeekdayCount - 1; ++day) {
    if (form.weekday[day]) {
      settings.WeeklySummaryDay = day;
      break;
    }
  }
  settings.WeeklySummaryTo = form.weeklySummaryTo;
  settings.SendDailySummary = FlagValue(form.sendDailySummary);
  settings.DailySummaryTo = form.dailySummaryTo;
}

}  // namespace yosmera
