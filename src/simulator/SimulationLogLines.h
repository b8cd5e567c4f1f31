// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the notification test: the lines of its log (each ending with "\n") and the hour
// text above it.
#include <string>

#include "platform/Clock.h"
#include "schedule/DueSearch.h"
#include "schedule/ScheduleRecord.h"

namespace yosmera {

inline constexpr const char* kFinishLine = " <<< 予定通知テストを終了します。>>>\n";
inline constexpr const char* kForcedStopLine = " <<< 予定通知テストを強制終了します。>>>\n";
inline constexpr const char* kPowerOnLine = " <<< PC 電源ON状態をテストします。>>>\n";
inline constexpr const char* kPowerOffLine = " <<< PC 電源OFF状態をテストします。>>>\n";
inline constexpr const char* kHourlyLimitMark = "送信回数オーバー ";

// " <<< 2007年11月11日に通知する予定を検索します。>>>"
std::string DayBannerLine(const LocalTime& day);

// "2007年11月11日(日) 09時"
std::string SimulatedHourText(const LocalTime& now);

// "0001 2007/11/11 09:00 ": the appointment's table position counted from 1 (0 for the lines of
// the daily processing) and the simulated time.
std::string StampPrefix(int position, const LocalTime& now);

// The reminder kind's tag, such as "[予定日時＿]"; the kinds with a count show it, as in
// "[時間前  90]" or "(日数前　 1)".
std::string NoticeTag(NoticeKind kind, const ScheduleRecord& record, const DueSettings& settings);

// The tag, then "2007/11/11 09:00-10:00 subject" of the appointment.
std::string NoticeText(NoticeKind kind, const ScheduleRecord& record, const DueSettings& settings);

// "<本文エラー> 2007/11/11 09:00-10:00 " and the markup's error text.
std::string BodyErrorText(const ScheduleRecord& record, const std::string& errorText);

}  // namespace yosmera
