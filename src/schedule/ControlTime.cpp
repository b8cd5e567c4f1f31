// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ControlTime.h"

#include <cstdint>

#include "common/Decimal.h"
#include "common/FormatText.h"
#include "common/Utf16Text.h"
#include "schedule/Calendar.h"

namespace yosmera {
namespace {

// Caps both the stored text read back and the text formatted for writing.
constexpr std::size_t kControlTimeCapacity = 256;

// The decimal number that starts at `pos`, read up to the separator at `end` (the end of the text
// for the minute); a position past the text, or no digits, reads as 0.
int NumberAt(const std::string& text, std::size_t pos, std::size_t end = std::string::npos) {
  if (pos >= text.size()) return 0;
  // substr clips a range that runs past the text: "2024/05" reads month 5, and day, hour and
  // minute read 0 because their positions lie past the end.
  return ReadDecimal(std::string_view(text).substr(pos, end == std::string::npos ? end : end - pos));
}

// "YYYY/MM/DD hh:mm" read at the fixed positions, whatever stands at the separators. A month
// outside 1..12 cannot be placed in a calendar; such a value reads as the default.
LocalTime ParseControlTime(const std::string& text) {
  LocalTime time;
  // Year and month are stored in LocalTime's form: "2024/03/05 07:30" gives year 124, month 2, day
  // 5, hour 7, minute 30.
  time.year = NumberAt(text, 0, 4) - 1900;
  time.month = NumberAt(text, 5, 7) - 1;
  time.monthDay = NumberAt(text, 8, 10);
  time.hour = NumberAt(text, 11, 13);
  time.minute = NumberAt(text, 14);
  // The default's month is 01, so this recursion goes at most one level deep.
  if (time.month < 0 || time.month > 11) return ParseControlTime(kControlTimeDefault);
  return time;
}

LocalTime ReadControlTimeAt(const ScheduleTable& table, SettingsStore& store, const std::string& name,
                            const LocalTime& now) {
  const std::string text =
      CutToCapacity(store.ReadText(kScheduleControlSection, name, kControlTimeDefault), kControlTimeCapacity);
  const LocalTime stored = ParseControlTime(text);
  // Only the date is compared: a stored time later today is kept, and only a date after today is
  // replaced.
  if (ToDayNumber(table.Calendar(), stored) > ToDayNumber(table.Calendar(), now)) return now;
  return stored;
}

}  // namespace

LocalTime ReadControlTime(const ScheduleTable& table, SettingsStore& store, const Clock& clock,
                          const std::string& name) {
  return ReadControlTimeAt(table, store, name, clock.Now());
}

void WriteControlTime(SettingsStore& store, const std::string& name, const LocalTime& time) {
  // Reverses the field offsets that ParseControlTime applies, so a written time reads back
  // unchanged.
  store.WriteText(kScheduleControlSection, name,
                  FormatText(kControlTimeCapacity, "%04d/%02d/%02d %02d:%02d", time.year + 1900, time.month + 1,
                             time.monthDay, time.hour, time.minute));
}

bool DailyRunDueAt(const ScheduleTable& table, const LocalTime& lastRun, const LocalTime& now, int dayScheduleTime) {
  const std::int64_t today = ToDayNumber(table.Calendar(), now);
  // With dayScheduleTime 360 (06:00), at 05:00 the last daily moment is yesterday 06:00; at 07:00
  // it is today 06:00.
  const std::int64_t lastDay = MinuteOfDay(now) >= dayScheduleTime ? today : today - 1;
  // Built as ToMinuteStamp builds a stamp, so the two compare directly.
  const std::int64_t lastDailyMoment = lastDay * kMinutesPerDay + dayScheduleTime;
  // A run recorded exactly at the moment counts as done. A missing value reads as 1990/01/01
  // 00:00, which is due on any later day.
  return ToMinuteStamp(table.Calendar(), lastRun) < lastDailyMoment;
}

bool IsDailyRunDue(const ScheduleTable& table, SettingsStore& store, const Clock& clock, int dayScheduleTime) {
  const LocalTime now = clock.Now();
  // The same `now` feeds both the future-date check in the read and the rule.
  const LocalTime lastRun = ReadControlTimeAt(table, store, ini::kBatchDateTime, now);
  return DailyRunDueAt(table, lastRun, now, dayScheduleTime);
}

void RecordDailyRun(SettingsStore& store, const LocalTime& start) {
  WriteControlTime(store, ini::kBatchDateTime, start);
}

std::optional<Period> WeeklySendDueAt(const ScheduleTable& table, const LocalTime& lastSend, const LocalTime& now,
                                      int sendWeekday) {
  const DayNumber lastSendDay = ToDayNumber(table.Calendar(), lastSend);
  const DayNumber today = ToDayNumber(table.Calendar(), now);
  // The week's Sunday plus sendWeekday: on a Wednesday (3) with sendWeekday 5, this is today + 2.
  const DayNumber sendDayThisWeek = today - now.weekday + sendWeekday;
  if (today >= sendDayThisWeek) {
    // On or after the send day, next week's summary is due unless a send was recorded on or after
    // that day.
    return lastSendDay < sendDayThisWeek ? std::optional(Period::NextWeek) : std::nullopt;
  }
  // Before the send day, this week's summary is due only when nothing was recorded since last
  // week's send day. With Friday as send day, on Wednesday a last send two Fridays back gives
  // ThisWeek.
  return lastSendDay < sendDayThisWeek - 7 ? std::optional(Period::ThisWeek) : std::nullopt;
}

std::optional<Period> WeeklySendDue(const ScheduleTable& table, SettingsStore& store, const Clock& clock,
                                    int sendWeekday) {
  const LocalTime now = clock.Now();
  // One `now` serves both the read of WeekScheduleSend and the rule.
  return WeeklySendDueAt(table, ReadControlTimeAt(table, store, ini::kWeekScheduleSend, now), now, sendWeekday);
}

void RecordWeeklySend(SettingsStore& store, const LocalTime& start) {
  WriteControlTime(store, ini::kWeekScheduleSend, start);
}

}  // namespace yosmera
