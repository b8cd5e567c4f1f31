// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/CalendarTime.h"

namespace yosmera {
namespace {

// Only the nearest enclosing VCALENDAR is searched, then libical's built-in zones by location
// name, then by a TZID in libical's own form.
icaltimezone* ZoneNamed(icalproperty* property, const char* tzid) {
  for (icalcomponent* c = icalproperty_get_parent(property); c != nullptr; c = icalcomponent_get_parent(c)) {
    if (icalcomponent_isa(c) != ICAL_VCALENDAR_COMPONENT) continue;
    if (icaltimezone* own = icalcomponent_get_timezone(c, tzid)) return own;
    break;
  }
  if (icaltimezone* system = icaltimezone_get_builtin_timezone(tzid)) return system;
  return icaltimezone_get_builtin_timezone_from_tzid(tzid);
}

// The fields are std::tm-style: the month counts from 0 and the year from 1900.
LocalTime DayStart(const icaltimetype& date) {
  return LocalTime{0, 0, 0, date.day, date.month - 1, date.year - 1900, 0};
}

// libical takes a day, hour or minute beyond its range as it stands.
bool InRange(const icaltimetype& time) {
  // A second of 60 allows a leap second.
  if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time) || time.month < 1 || time.month > 12) return false;
  if (time.day < 1 || time.day > icaltime_days_in_month(time.month, time.year)) return false;
  return time.is_date || (time.hour >= 0 && time.hour <= 23 && time.minute >= 0 && time.minute <= 59 &&
                          time.second >= 0 && time.second <= 60);
}

}  // namespace

icaltimetype WithZone(icalproperty* property, icaltimetype value) {
  // Dates and UTC times come back unchanged. Any other value loses the zone it carried, so without
  // a usable TZID it is floating.
  if (value.is_date || icaltime_is_utc(value)) return value;
  value.zone = nullptr;
  icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
  if (tzid != nullptr && icalparameter_get_tzid(tzid) != nullptr) {
    value.zone = ZoneNamed(property, icalparameter_get_tzid(tzid));
  }
  return value;
}

std::optional<LocalMoment> ToLocalMoment(const icaltimetype& time) {
  if (!InRange(time)) return std::nullopt;
  LocalMoment moment;
  if (time.is_date) {
    moment.local = DayStart(time);
    moment.instant = InstantOfLocal(moment.local);
    moment.wholeDay = true;
  } else if (time.zone != nullptr) {
    // The conversion goes through the instant, so the local fields follow the computer's zone
    // rather than the event's.
    moment.instant = icaltime_as_timet_with_zone(time, time.zone);
    moment.local = LocalOfInstant(moment.instant);
  } else {
    // A floating time's fields are taken as the computer's local time, and mktime gives the
    // instant.
    moment.local = LocalTime{0, time.minute, time.hour, time.day, time.month - 1, time.year - 1900, 0};
    moment.instant = InstantOfLocal(moment.local);
  }
  // The seconds are dropped from the local fields only; a zoned instant keeps them.
  moment.local.second = 0;
  return moment;
}

icaltimetype InTermsOf(const LocalMoment& moment, const icaltimetype& like) {
  if (like.zone != nullptr && !like.is_date) {
    // The moment is expressed in `like`'s zone from the instant. A floating time or a date is
    // rebuilt from the local fields, and a date drops the hour and minute.
    return icaltime_from_timet_with_zone(moment.instant, 0, like.zone);
  }
  icaltimetype time = icaltime_null_time();
  time.year = moment.local.year + 1900;
  time.month = moment.local.month + 1;
  time.day = moment.local.monthDay;
  time.is_date = like.is_date;
  if (!like.is_date) {
    time.hour = moment.local.hour;
    time.minute = moment.local.minute;
  }
  return time;
}

std::time_t InstantOfLocal(const LocalTime& local) {
  std::tm tm{};
  tm.tm_year = local.year;
  tm.tm_mon = local.month;
  tm.tm_mday = local.monthDay;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  // A value of -1 lets mktime decide whether daylight saving applies. mktime also normalises
  // fields that are out of range.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

LocalTime LocalOfInstant(std::time_t instant) {
  std::tm tm{};
  localtime_r(&instant, &tm);
  return LocalTime{tm.tm_sec, tm.tm_min, tm.tm_hour, tm.tm_mday, tm.tm_mon, tm.tm_year, tm.tm_wday};
}

LocalTime LocalOfStamp(const Calendar& calendar, MinuteStamp stamp) {
  // A stamp of 3*kMinutesPerDay + 605 gives day 3 at minute 605, which is 10:05.
  const DayNumber day = stamp / kMinutesPerDay;
  const int minute = stamp % kMinutesPerDay;
  CalendarDate date;
  FromDayNumber(calendar, day, date);
  return LocalTime{0, minute % 60, minute / 60, date.day, date.month - 1, date.year - 1900, WeekdayOf(calendar, day)};
}

}  // namespace yosmera
