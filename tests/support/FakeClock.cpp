// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeClock.h"

#include <ctime>

namespace yosmera::test {
namespace {

// Normalises through the C library in UTC, so the fake has no daylight-saving gaps.
LocalTime Normalise(std::tm tm) {
  // timegm folds out-of-range fields into the next unit; for example, minute 60 becomes the next
  // hour and the date rolls as needed.
  const std::time_t t = timegm(&tm);
  std::tm out{};
  gmtime_r(&t, &out);
  // The tm fields are stored as they are (year since 1900, month from 0), which is why
  // AdvanceSeconds can copy them back without conversion.
  return LocalTime{out.tm_sec, out.tm_min, out.tm_hour, out.tm_mday, out.tm_mon, out.tm_year, out.tm_wday};
}

}  // namespace

void FakeClock::Set(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  now_ = Normalise(tm);
}

void FakeClock::AdvanceSeconds(long long seconds) {
  std::tm tm{};
  tm.tm_year = now_.year;
  tm.tm_mon = now_.month;
  tm.tm_mday = now_.monthDay;
  tm.tm_hour = now_.hour;
  tm.tm_min = now_.minute;
  // The advance is split into whole days and leftover seconds to keep tm_sec small; for example,
  // 90000 seconds become 1 day plus 3600 seconds.
  tm.tm_sec = now_.second + static_cast<int>(seconds % 86400);
  tm.tm_mday += static_cast<int>(seconds / 86400);
  now_ = Normalise(tm);
}

}  // namespace yosmera::test
