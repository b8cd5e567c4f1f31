// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleCsvColumn.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/Decimal.h"
#include "common/UiText.h"
#include "common/Utf16Text.h"

namespace yosmera {
namespace {

// Numbers are read in the C locale whatever locale the program runs in, so a decimal comma
// locale does not change what "1.50" means.
locale_t CLocale() {
  // The C locale is created once, on the first call, and kept for the rest of the run.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// Hours with a fraction, as minutes truncated toward zero (1.5 gives 90, 0.83 gives 49).
std::int32_t ReadHoursAsMinutes(std::string_view text) {
  // The copy gives strtod_l a NUL-terminated text, which a string_view need not be.
  const std::string copy(text);
  // Text that is not a number reads as 0 hours. The product is truncated toward zero, so "-0.5"
  // gives -30.
  const double minutes = std::trunc(strtod_l(copy.c_str(), nullptr, CLocale()) * 60.0);
  // Text such as "nan" would otherwise make the cast undefined.
  if (std::isnan(minutes)) return 0;
  // Values past the int32 range, infinity included, are clamped to its ends instead of overflowing
  // the cast.
  if (minutes >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (minutes <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(minutes);
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// The stamp and weekday are recomputed from the date and time fields. It is called after the date
// and again after the start time, so the stamp includes the time.
void SetStamp(const Calendar& calendar, ScheduleRecord& record) {
  record.StartStamp = ToMinuteStamp(calendar, record.Start);
  record.Start.weekday = WeekdayOf(calendar, ToDayNumber(calendar, record.Start));
}

// A fresh record, so that nothing of the record read before survives a line that ends early.
std::optional<ColumnError> ParseDate(const Calendar& calendar, std::string_view text, ScheduleRecord& record) {
  record = ScheduleRecord{};
  // The start is midnight until column 1 sets the hour and minute.
  record.Start = LocalTime{0, 0, 0, 0, 0, 0, 0};
  const std::size_t first = text.find('/');
  if (first == std::string_view::npos) return ColumnError::NoDateSlash;
  const std::size_t second = text.find('/', first + 1);
  if (second == std::string_view::npos) return ColumnError::NoSecondDateSlash;
  // The year is read from the start of the text, the month after the first slash and the day after
  // the second.
  const int year = ReadDecimal(text);
  const int month = ReadDecimal(text.substr(first + 1));
  const int day = ReadDecimal(text.substr(second + 1));
  // The day is not compared with the month's length: 2024/02/31 is accepted.
  if (!InRange(day, 1, 31) || !InRange(month, 1, 12) || !InRange(year, 1900, 2100)) return ColumnError::DateOutOfRange;
  record.Start.monthDay = day;
  record.Start.month = month - 1;
  record.Start.year = year - 1900;
  SetStamp(calendar, record);
  return std::nullopt;
}

// Without a colon, hour and minute are left as the caller set them.
bool ReadClock(std::string_view text, int& hour, int& minute) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  hour = ReadDecimal(text);
  minute = ReadDecimal(text.substr(colon + 1));
  return true;
}

std::optional<ColumnError> ParseStartTime(const Calendar& calendar, std::string_view text, ScheduleRecord& record) {
  int hour = 0;
  int minute = 0;
  if (!ReadClock(text, hour, minute)) return ColumnError::NoStartTimeColon;
  if (!InRange(hour, 0, 23) || !InRange(minute, 0, 59)) return ColumnError::StartTimeOutOfRange;
  record.Start.hour = hour;
  record.Start.minute = minute;
  SetStamp(calendar, record);
  return std::nullopt;
}

// A text without ":" (normally an empty column) means no end time.
std::optional<ColumnError> ParseEndTime(std::string_view text, ScheduleRecord& record) {
  // The -1 values survive when the text has no colon, and they stand for no end time.
  int hour = -1;
  int minute = -1;
  // The range is checked only when a colon was found.
  if (ReadClock(text, hour, minute) && (!InRange(hour, 0, 23) || !InRange(minute, 0, 59))) {
    return ColumnError::EndTimeOutOfRange;
  }
  record.EndHour = hour;
  record.EndMinute = minute;
  return std::nullopt;
}

}  // namespace

const char* ColumnErrorText(ColumnError error) {
  switch (error) {
    case ColumnError::NoDateSlash: return UiText("予定日付に「/」が有りません。");
    case ColumnError::NoSecondDateSlash: return UiText("予定日付に二つ目の「/」が有りません。");
    case ColumnError::DateOutOfRange: return UiText("予定日付が範囲外です。(1900/01/01～2100/12/31)");
    case ColumnError::StartTimeOutOfRange: return UiText("開始時刻が範囲外です。(00:00～23:59)");
    case ColumnError::NoStartTimeColon: return UiText("開始時刻に「:」が有りません。");
    case ColumnError::EndTimeOutOfRange: return UiText("終了時刻が範囲外です。(00:00～23:59)");
  }
  // Reached only for a value outside the enumerators.
  return "";
}

std::optional<ColumnError> ParseScheduleColumn(const Calendar& calendar, int column, std::string_view text,
                                               ScheduleRecord& record) {
  switch (column) {
    case 0: return ParseDate(calendar, text, record);
    case 1: return ParseStartTime(calendar, text, record);
    case 2: return ParseEndTime(text, record);
    // The subject is cut to the body's capacity, not the subject's.
    case 3: record.Subject = CutToCapacity(text, kBodyCapacity); break;
    case 4: record.Body = CutToCapacity(text, kBodyCapacity); break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      // Columns 5 to 9 map to bits 1, 2, 4, 8 and 16. For example, column 7 sets 1 << 2 = 4
      // (DayBefore). Any nonzero number sets the bit.
      if (ReadDecimal(text) != 0) record.Methods |= static_cast<std::uint16_t>(1u << (column - 5));
      break;
    case 10: record.LeadDays = ReadDecimal(text); break;
    // This column is in hours, possibly fractional, and is stored as minutes.
    case 11: record.LeadMinutes = ReadHoursAsMinutes(text); break;
    // The decimal value is kept as a 16-bit word of option bits.
    case 14: record.Options = static_cast<std::uint16_t>(ReadDecimal(text)); break;
    case 15: record.To = CutToCapacity(text, kAddressCapacity); break;
    case 16: record.Cc = CutToCapacity(text, kAddressCapacity); break;
    case 17: record.Bcc = CutToCapacity(text, kAddressCapacity); break;
    // Columns 12 and 13 are skipped, and so is any column above 17.
    default: break;  // the two spare columns are not read
  }
  // Every column other than 0 to 2 is always taken, so it never reports an error.
  return std::nullopt;
}

}  // namespace yosmera
