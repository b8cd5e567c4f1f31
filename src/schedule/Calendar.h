// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dates and times as plain integers: a day count from 1 January 1900 (day 1) and a minute count
// (day × 1440 + minute of the day). Weeks run Sunday to Saturday. Every time is local wall-clock
// time; time zones and daylight saving play no part.
#include <array>
#include <cstdint>

#include "platform/Clock.h"

namespace yosmera {

using DayNumber = std::int32_t;
using MinuteStamp = std::int32_t;

inline constexpr int kMinutesPerDay = 1440;
inline constexpr int kYearStartEntries = 200;  // the years 1900..2099

// Days before the first of each month (index 0..11), common year and leap year.
inline constexpr std::array<std::array<int, 12>, 2> kMonthStart{{
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
}};
// Days of each month (index 0..11), common year and leap year.
inline constexpr std::array<std::array<int, 12>, 2> kMonthLength{{
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
}};

// Weekday names, Sunday first.
inline constexpr std::array<const char*, 7> kWeekdayNames{"日", "月", "火", "水", "木", "金", "土"};

bool IsLeapYear(int year);

// The two values every conversion needs. They are fixed when the schedule table is built and
// never change afterwards, even across midnight or a clock change.
struct Calendar {
  explicit Calendar(const LocalTime& today);

  // Entry k: the number of days in the years 1900 .. 1900 + k - 1.
  std::array<std::int32_t, kYearStartEntries> YearStartTable{};
  // Zero for a Gregorian clock, since 1 January 1900 was a Monday.
  std::int32_t WeekdayOffset = 0;
};

// A calendar date with the month counted 1..12.
struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// Reads only the year, month (0..11), day, hour and minute fields; the month must be 0..11.
// Years from 2100 on are counted by the same rule as the years in the table.
DayNumber ToDayNumber(const Calendar& calendar, const LocalTime& time);
int MinuteOfDay(const LocalTime& time);
MinuteStamp ToMinuteStamp(const Calendar& calendar, const LocalTime& time);

// 0..6, Sunday 0.
int WeekdayOf(const Calendar& calendar, DayNumber day);

// The date at hour:minute, with its weekday.
LocalTime LocalTimeOf(const Calendar& calendar, const CalendarDate& date, int hour, int minute);

// False when the day lies outside 1900..2099 (day 0 gives the pseudo-date 1900/01/00).
bool FromDayNumber(const Calendar& calendar, DayNumber day, CalendarDate& date);

// The local time of a minute stamp, weekday included; false as FromDayNumber.
bool FromMinuteStamp(const Calendar& calendar, MinuteStamp stamp, LocalTime& time);

}  // namespace yosmera
