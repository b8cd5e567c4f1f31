// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/Calendar.h"

#include <gtest/gtest.h>

#include <chrono>

namespace yosmera {
namespace {

namespace chr = std::chrono;

// Fills LocalTime the way struct tm is filled, years since 1900 and months from 0, so At(2024, 5,
// 15) gives year 124 and month 4; the weekday is not set here.
LocalTime At(int year, int month, int day, int hour = 0, int minute = 0) {
  LocalTime time;
  time.year = year - 1900;
  time.month = month - 1;
  time.monthDay = day;
  time.hour = hour;
  time.minute = minute;
  return time;
}

// Day numbers by an independent route: days since 31 December 1899 in the proleptic calendar.
DayNumber ReferenceDayNumber(const chr::year_month_day& date) {
  // chrono counts the days between the two dates, so 1 January 1900 gives 1, the same number
  // ToDayNumber gives it.
  return static_cast<DayNumber>((chr::sys_days{date} - chr::sys_days{chr::year{1899} / chr::December / 31}).count());
}

// The chrono month and day convert only to unsigned, hence the double casts.
LocalTime ToLocalTime(const chr::year_month_day& date) {
  return At(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())));
}

// The weekday given is the date's true one (3, counting Sunday as 0), so the calendar built from
// it has a WeekdayOffset of 0.
Calendar MakeGregorian() {
  LocalTime today = At(2024, 5, 15);
  today.weekday = 3;  // a Wednesday
  return Calendar(today);
}

TEST(Calendar, LeapYears) {
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2099));
  EXPECT_FALSE(IsLeapYear(2100));
}

TEST(Calendar, KnownDays) {
  const Calendar calendar = MakeGregorian();
  EXPECT_EQ(calendar.WeekdayOffset, 0);
  EXPECT_EQ(calendar.YearStartTable[0], 0);
  EXPECT_EQ(calendar.YearStartTable[1], 365);
  EXPECT_EQ(ToDayNumber(calendar, At(1900, 1, 1)), 1);
  EXPECT_EQ(WeekdayOf(calendar, 1), 1);                  // a Monday
  EXPECT_EQ(ToDayNumber(calendar, At(1900, 3, 1)), 60);  // 1900 has no 29 February
  EXPECT_EQ(ToDayNumber(calendar, At(2000, 3, 1)) - ToDayNumber(calendar, At(2000, 2, 28)), 2);
  // The last table entry plus 365 is 31 December 2099; the lines after show that days past the
  // table still get numbers, with 2100 kept common.
  const DayNumber last = calendar.YearStartTable[kYearStartEntries - 1] + 365;
  EXPECT_EQ(ToDayNumber(calendar, At(2099, 12, 31)), last);
  EXPECT_EQ(ToDayNumber(calendar, At(2100, 1, 1)), last + 1);
  EXPECT_EQ(ToDayNumber(calendar, At(2100, 3, 1)), last + 31 + 28 + 1);  // 2100 is common
  // A minute stamp is the day number times 1440 plus the minutes of the day: day 2 gives 2880 and
  // 10:30 gives 630.
  EXPECT_EQ(ToMinuteStamp(calendar, At(1900, 1, 2, 10, 30)), 2 * 1440 + 630);
}

// The range runs one year past the table: dates in 2100 still get day numbers and weekdays, but
// FromDayNumber refuses them.
TEST(Calendar, EveryDayFrom1900To2099AgreesWithTheProlepticCalendar) {
  const Calendar calendar = MakeGregorian();
  const chr::sys_days first = chr::year{1900} / chr::January / 1;
  const chr::sys_days last = chr::year{2100} / chr::December / 31;
  for (chr::sys_days day = first; day <= last; day += chr::days{1}) {
    const chr::year_month_day date{day};
    const DayNumber number = ToDayNumber(calendar, ToLocalTime(date));
    ASSERT_EQ(number, ReferenceDayNumber(date)) << number;
    // c_encoding counts Sunday as 0 through Saturday as 6, the same numbering WeekdayOf uses.
    ASSERT_EQ(WeekdayOf(calendar, number), static_cast<int>(chr::weekday{day}.c_encoding())) << number;
    CalendarDate back;
    if (date.year() == chr::year{2100}) {
      ASSERT_FALSE(FromDayNumber(calendar, number, back)) << number;
      continue;
    }
    ASSERT_TRUE(FromDayNumber(calendar, number, back)) << number;
    ASSERT_EQ(back.year, static_cast<int>(date.year()));
    ASSERT_EQ(back.month, static_cast<int>(static_cast<unsigned>(date.month())));
    ASSERT_EQ(back.day, static_cast<int>(static_cast<unsigned>(date.day())));
  }
}

TEST(Calendar, FromDayNumberRefusesDaysOutsideTheTable) {
  const Calendar calendar = MakeGregorian();
  CalendarDate date;
  EXPECT_FALSE(FromDayNumber(calendar, -1, date));
  // Day 0 is accepted and comes back as day 0 of January 1900, not as 31 December 1899.
  EXPECT_TRUE(FromDayNumber(calendar, 0, date));
  EXPECT_EQ(date.year, 1900);
  EXPECT_EQ(date.month, 1);
  EXPECT_EQ(date.day, 0);
}

TEST(Calendar, WeekdayFollowsTheClockThatBuiltTheCalendar) {
  LocalTime today = At(2024, 5, 15);
  today.weekday = 4;  // the clock calls this Wednesday a Thursday
  const Calendar calendar(today);
  // 6 is the Wednesday's true weekday 3 less the clock's 4, taken modulo 7; WeekdayOf then gives
  // back the clock's 4 for that day.
  EXPECT_EQ(calendar.WeekdayOffset, 6);
  EXPECT_EQ(WeekdayOf(calendar, ToDayNumber(calendar, today)), 4);
}

}  // namespace
}  // namespace yosmera
