// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of reminder and what the due search needs to know of the kinds switched on for all.
#include <cstdint>

namespace yosmera {

// Reminder kinds, one bit each; the same bits make up Methods, SentKinds, SimSentKinds and
// NoticeMask. A record's own methods hold 1, 2, 4, 8 and 16; the settings add 1, 2, 4, 32 and 64.
enum NoticeKind : std::uint16_t {
  JustTime = 1,        // at the start
  SchDay = 2,          // on the day, at the daily time (the day before when the start is earlier)
  DayBefore = 4,       // the day before, at the daily time
  RecordSetDay = 8,    // the record's LeadDays before, at the daily time
  RecordSetTime = 16,  // the record's LeadMinutes before the start
  SetDay = 32,         // the settings' SendSetDayCount days before, at the daily time
  SetTime = 64,        // the settings' SendSetTimeCount minutes before the start
};

// What the searches need of the notice settings.
struct DueSettings {
  std::uint16_t NoticeMask = 0;         // kinds switched on for every appointment
  std::int32_t SendSetDayCount = 1;     // days before, for SetDay
  std::int32_t SendSetTimeCount = 120;  // minutes before, for SetTime
  std::int32_t DayScheduleTime = 540;   // minute of the day of the day-based kinds

  friend bool operator==(const DueSettings&, const DueSettings&) = default;
};

}  // namespace yosmera
