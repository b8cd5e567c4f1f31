// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/Calendar.h"

namespace yosmera {
namespace {

int YearLength(int year) { return IsLeapYear(year) ? 366 : 365; }

// Rounds toward minus infinity, so years before 1 count correctly: FloorDiv(-1, 4) is -1, where -1
// / 4 gives 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && a < 0); }

// Leap years among the years 1 .. year - 1 (proleptic, so it also counts backwards).
std::int64_t LeapYearsBefore(std::int64_t year) {
  // For 1900 this is 474 - 18 + 4 = 460; for 2100 it is 524 - 20 + 5 = 509.
  return FloorDiv(year - 1, 4) - FloorDiv(year - 1, 100) + FloorDiv(year - 1, 400);
}

// Days in the years 1900 .. 1900 + yearIndex - 1. Outside the table the same year lengths are
// summed in closed form.
std::int64_t DaysBeforeYear(const Calendar& calendar, int yearIndex) {
  if (yearIndex >= 0 && yearIndex < kYearStartEntries) return calendar.YearStartTable[yearIndex];
  const std::int64_t year = 1900 + static_cast<std::int64_t>(yearIndex);
  // For index 200 (2100): 365 × 200 + 509 - 460 = 73049. That is the table's count for 1900..2099
  // carried one year on, so both paths agree at the edge. Negative indices give negative counts.
  return 365 * static_cast<std::int64_t>(yearIndex) + LeapYearsBefore(year) - LeapYearsBefore(1900);
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

Calendar::Calendar(const LocalTime& today) {
  // Entry 0 stays zero from the initializer, each later entry adds the length of the year before:
  // entry 1 is 365, entry 2 is 730.
  for (int k = 0; k + 1 < kYearStartEntries; ++k) {
    YearStartTable[k + 1] = YearStartTable[k] + YearLength(1900 + k);
  }
  // 1 January 1900 is day 1 with weekday 1 (Monday), giving 0; any date from a Gregorian clock
  // gives the same value.
  WeekdayOffset = (ToDayNumber(*this, today) - today.weekday) % 7;
}

DayNumber ToDayNumber(const Calendar& calendar, const LocalTime& time) {
  // `time.year` already counts from 1900, so it is the year index; 1 January 1900 is 0 + 0 + 1 =
  // day 1.
  const std::int64_t days =
      DaysBeforeYear(calendar, time.year) + kMonthStart[IsLeapYear(1900 + time.year)][time.month] + time.monthDay;
  return static_cast<DayNumber>(days);
}

int MinuteOfDay(const LocalTime& time) { return time.hour * 60 + time.minute; }

MinuteStamp ToMinuteStamp(const Calendar& calendar, const LocalTime& time) {
  return static_cast<MinuteStamp>(static_cast<std::int64_t>(ToDayNumber(calendar, time)) * kMinutesPerDay +
                                  MinuteOfDay(time));
}

// With offset 0, day 1 gives 1 (Monday) and day 7 gives 0 (Sunday).
int WeekdayOf(const Calendar& calendar, DayNumber day) { return (day - calendar.WeekdayOffset) % 7; }

LocalTime LocalTimeOf(const Calendar& calendar, const CalendarDate& date, int hour, int minute) {
  LocalTime time;
  time.year = date.year - 1900;
  time.month = date.month - 1;
  time.monthDay = date.day;
  time.hour = hour;
  time.minute = minute;
  // The weekday is derived from the day number, not read from any clock.
  time.weekday = WeekdayOf(calendar, ToDayNumber(calendar, time));
  return time;
}

bool FromDayNumber(const Calendar& calendar, DayNumber day, CalendarDate& date) {
  const auto& starts = calendar.YearStartTable;
  // The last entry plus 365 is day 73049, 31 December 2099, because 2099 is a common year.
  if (day < 0 || day > starts[kYearStartEntries - 1] + 365) return false;
  // No year is longer than 366 days, so day / 366 never passes the true year index; the loop then
  // walks forward. Day 366 starts at i = 1 and stays there as day 1 of 1901.
  int i = day / 366;
  while (i < kYearStartEntries - 1 && day > starts[i + 1]) ++i;
  const int year = 1900 + i;
  const int dayOfYear = day - starts[i];
  const auto& monthStart = kMonthStart[IsLeapYear(year)];
  int j = 11;
  while (j > 0 && monthStart[j] >= dayOfYear) --j;
  date.year = year;
  date.month = j + 1;
  date.day = dayOfYear - monthStart[j];
  return true;
}

bool FromMinuteStamp(const Calendar& calendar, MinuteStamp stamp, LocalTime& time) {
  // The division happens before the sign check, but a negative stamp is refused on the next line
  // whatever day it gave.
  const DayNumber day = stamp / kMinutesPerDay;
  CalendarDate date;
  if (stamp < 0 || !FromDayNumber(calendar, day, date)) return false;
  // Seconds are zero. Stamp 1500 is day 1 and minute 60, so 01:00 on 1 January 1900.
  time = LocalTime{0,
                   stamp % kMinutesPerDay % 60,
                   stamp % kMinutesPerDay / 60,
                   date.day,
                   date.month - 1,
                   date.year - 1900,
                   WeekdayOf(calendar, day)};
  return true;
}

}  // namespace yosmera
