// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the due search, control time, simulation and listing tests: times with the weekday of
// their date, and appointments whose start stamp agrees with their start.
#include <cstdint>
#include <cstdio>
#include <string>

#include "schedule/Calendar.h"
#include "schedule/DueSearch.h"
#include "schedule/ScheduleRecord.h"
#include "schedule/ScheduleTable.h"
#include "support/FakeClock.h"

namespace yosmera::test {

// Calendar year, month 1..12; the weekday follows the date.
inline LocalTime At(int year, int month, int day, int hour = 0, int minute = 0) {
  return FakeClock(year, month, day, hour, minute).Now();
}

inline ScheduleRecord Appointment(const Calendar& calendar, const LocalTime& start, std::uint16_t methods,
                                  const std::string& subject = "予定") {
  ScheduleRecord record;
  record.Start = start;
  record.StartStamp = ToMinuteStamp(calendar, start);
  record.Methods = methods;
  record.Subject = subject;
  return record;
}

// Appends an appointment; its index.
inline int AddAppointment(ScheduleTable& table, const LocalTime& start, std::uint16_t methods,
                          const std::string& subject = "予定") {
  table.Append(Appointment(table.Calendar(), start, methods, subject));
  return table.Count() - 1;
}

// "YYYY/MM/DD hh:mm", for messages and comparisons.
inline std::string Text(const LocalTime& t) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", t.year + 1900, t.month + 1, t.monthDay, t.hour,
                t.minute);
  return text;
}

// A notice found at `at` as "YYYY/MM/DD hh:mm kind index".
inline std::string NoticeText(const LocalTime& at, const DueNotice& notice) {
  return Text(at) + " " + std::to_string(notice.Kind) + " " + std::to_string(notice.Index);
}

}  // namespace yosmera::test
