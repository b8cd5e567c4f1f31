// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/SimulationLogLines.h"

#include "common/FormatText.h"
#include "common/Utf16Text.h"
#include "schedule/Calendar.h"

namespace yosmera {
namespace {

// A log line holds at most a subject, an error text with a path and a few numbers.
constexpr std::size_t kLineCapacity = kBodyCapacity;

// "2007/11/11 09:00-10:00", or "2007/11/11 09:00-xx:xx" without an end time.
std::string AppointmentTime(const ScheduleRecord& record) {
  // LocalTime keeps years from 1900 and months from 0, so year 107, month 10 prints as 2007/11.
  const LocalTime& s = record.Start;
  return FormatText(kLineCapacity, "%04d/%02d/%02d %02d:%02d-%s", s.year + 1900, s.month + 1, s.monthDay, s.hour,
                    s.minute, EndTimeText(record).c_str());
}

}  // namespace

std::string DayBannerLine(const LocalTime& day) {
  // Same year and month conversion as the stamp; unlike the hour text this line ends in a newline.
  return FormatText(kLineCapacity, " <<< %04d年%02d月%02d日に通知する予定を検索します。>>>\n", day.year + 1900,
                    day.month + 1, day.monthDay);
}

std::string SimulatedHourText(const LocalTime& now) {
  // The weekday indexes kWeekdayNames directly, so it must lie in 0..6; the text is bounded by
  // kSubjectCapacity, not the line capacity.
  return FormatText(kSubjectCapacity, "%04d年%02d月%02d日(%s) %02d時", now.year + 1900, now.month + 1, now.monthDay,
                    kWeekdayNames[static_cast<std::size_t>(now.weekday)], now.hour);
}

std::string StampPrefix(int position, const LocalTime& now) {
  // Zero-padded to four places: position 1 prints "0001", and position 0 marks the daily
  // processing.
  return FormatText(kLineCapacity, "%04d %04d/%02d/%02d %02d:%02d ", position, now.year + 1900, now.month + 1,
                    now.monthDay, now.hour, now.minute);
}

std::string NoticeTag(NoticeKind kind, const ScheduleRecord& record, const DueSettings& settings) {
  // Square brackets show a lead set on the record, parentheses one from the settings; a value
  // matching none of the cases gets the empty tag below.
  switch (kind) {
    case JustTime: return "[予定日時＿]";
    case SchDay: return "[予定日＿＿]";
    case DayBefore: return "[１日前＿＿]";
    // The space flag reserves a sign place: a lead of 1 with "% 2d" gives " 1", and 90 with "% 4d"
    // gives "  90".
    case RecordSetDay: return FormatText(kSubjectCapacity, "[日数前　% 2d]", record.LeadDays);
    case RecordSetTime: return FormatText(kSubjectCapacity, "[時間前% 4d]", record.LeadMinutes);
    case SetDay: return FormatText(kSubjectCapacity, "(日数前　% 2d)", settings.SendSetDayCount);
    case SetTime: return FormatText(kSubjectCapacity, "(時間前% 4d)", settings.SendSetTimeCount);
  }
  return {};
}

// Tag, time and subject are joined by single spaces with no newline, so the caller adds one.
std::string NoticeText(NoticeKind kind, const ScheduleRecord& record, const DueSettings& settings) {
  return FormatText(kLineCapacity, "%s %s %s", NoticeTag(kind, record, settings).c_str(),
                    AppointmentTime(record).c_str(), record.Subject.c_str());
}

std::string BodyErrorText(const ScheduleRecord& record, const std::string& errorText) {
  // The appointment's time comes before the error text, so it shows which appointment failed.
  return FormatText(kLineCapacity, "<本文エラー> %s %s", AppointmentTime(record).c_str(), errorText.c_str());
}

}  // namespace yosmera
