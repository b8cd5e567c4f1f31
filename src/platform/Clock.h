// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The current local wall-clock time. The core never reads the system time itself, so tests can
// move through days in milliseconds.

namespace yosmera {

// Broken-down local time, with the fields and ranges of the C library's struct tm.
struct LocalTime {
  int second = 0;    // 0..59
  int minute = 0;    // 0..59
  int hour = 0;      // 0..23
  int monthDay = 1;  // 1..31
  int month = 0;     // 0..11
  int year = 0;      // years since 1900
  int weekday = 0;   // 0..6, Sunday 0
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() const = 0;
};

}  // namespace yosmera
