// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Clock.h"

namespace yosmera::test {

// A clock that stands still until the test sets or advances it. The weekday follows the date.
class FakeClock final : public Clock {
 public:
  FakeClock() = default;
  FakeClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    Set(year, month, day, hour, minute, second);
  }
  LocalTime Now() const override { return now_; }

  // Calendar year, month 1..12.
  void Set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  void AdvanceSeconds(long long seconds);
  void AdvanceMinutes(long long minutes) { AdvanceSeconds(minutes * 60); }
  void AdvanceDays(long long days) { AdvanceSeconds(days * 86400); }

 private:
  LocalTime now_;
};

}  // namespace yosmera::test
