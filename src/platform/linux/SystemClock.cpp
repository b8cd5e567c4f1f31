// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/SystemClock.h"

#include <ctime>

namespace yosmera {

LocalTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The reentrant form fills this local struct instead of a shared static one.
  localtime_r(&now, &local);
  // The fields stay as struct tm holds them: month 0..11, years counted from 1900, Sunday as
  // weekday 0.
  return LocalTime{local.tm_sec, local.tm_min,  local.tm_hour, local.tm_mday,
                   local.tm_mon, local.tm_year, local.tm_wday};
}

}  // namespace yosmera
