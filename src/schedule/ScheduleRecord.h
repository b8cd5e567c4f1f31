// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One appointment: one data line of the schedule file.
#include <cstdint>
#include <string>

#include "platform/Clock.h"
#include "schedule/Calendar.h"

namespace yosmera {

// Bits of ScheduleRecord::Options. Other bits are kept and written back as they came.
inline constexpr std::uint16_t OptIndividual = 0x0001;  // only the record's own methods and addresses
inline constexpr std::uint16_t OptDeleted = 0x0002;     // never notified, never listed
inline constexpr std::uint16_t LoadMark = 0x8000;       // the file being merged held this record; never saved

// Reminders already sent when SentKinds holds this value: nothing more is sent for the record.
inline constexpr std::uint16_t kNothingMoreToSend = 0xFFFF;

struct ScheduleRecord {
  std::uint16_t SentKinds = 0;  // reminder kinds already sent; persisted in the send-state file
  std::uint16_t Methods = 0;    // the record's own reminder kinds, bits 0..4 from the flag columns
  std::uint16_t Options = 0;    // OptIndividual, OptDeleted, LoadMark and the file's other bits
  LocalTime Start;              // second always 0; weekday follows the date
  std::int32_t EndHour = -1;    // -1 when the appointment has no end time
  std::int32_t EndMinute = -1;
  std::string Subject;
  std::string Body;              // line breaks as "\n"
  std::int32_t LeadMinutes = 0;  // the file's hours before, in minutes
  std::int32_t LeadDays = 0;
  std::string To;
  std::string Cc;
  std::string Bcc;
  MinuteStamp StartStamp = 0;  // always agrees with Start
};

// "%02d:%02d" of the end time, or "xx:xx" when the appointment has none.
std::string EndTimeText(const ScheduleRecord& record);

}  // namespace yosmera
