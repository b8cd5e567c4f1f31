// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notification settings dialog as values: what its controls hold, how the notification
// settings map onto them and back, and the validation of its number boxes.
#include <array>
#include <optional>
#include <string>

#include "settings/Settings.h"
#include "views/settings/FormValues.h"

namespace yosmera {

// A log line: the log keeps its texts whatever the language of the windows.
inline constexpr const char* kNoticeSettingsDone = "予定通知方法設定完了";

// Radio buttons "日曜日" … "土曜日": WeekScheduleSendDay 0 … 6.
inline constexpr int kWeekdayCount = 7;

struct NoticeSettingsForm {
  std::string subjectPrefix;
  bool sendJustTime = false;
  bool sendSchDay = false;
  bool sendDayBefore = false;
  bool sendSetDay = false;
  std::string setDayCount;
  bool sendSetTime = false;
  std::string setTimeHours;  // SendSetTimeCount split into hours and minutes
  std::string setTimeMinutes;
  std::string toAddress;
  std::string ccAddress;
  std::string bccAddress;
  bool subjectWithStart = false;
  bool bodyWithStart = false;
  std::string dailyHour;  // DayScheduleTime split into hour and minute
  std::string dailyMinute;
  bool sendWeeklySummary = false;
  std::array<bool, kWeekdayCount> weekday{};
  std::string weeklySummaryTo;
  bool sendDailySummary = false;
  std::string dailySummaryTo;
};

// The number boxes, in the order in which they are validated.
enum class NoticeField { DailyHour, SetDayCount, SetTimeHours, SetTimeMinutes, DailyMinute };

// The times are split by integer division and remainder; a WeekScheduleSendDay outside 0 … 5 shows
// Saturday.
NoticeSettingsForm NoticeFormFromSettings(const NoticeSettings& settings);

// The first number box that fails: the daily hour must be 0 … 23 and the daily minute 0 … 59; the
// counts must be integers, and the hours and minutes together must fit the setting.
std::optional<FormError<NoticeField>> ValidateNoticeForm(const NoticeSettingsForm& form);

// The form written over the settings; only for a form that passed validation. The weekday is the
// first of Sunday … Friday that is on, else Saturday.
void ApplyNoticeForm(const NoticeSettingsForm& form, NoticeSettings& settings);

}  // namespace yosmera
