// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Properties of the program's own in the iCalendar files it writes, for what a schedule record
// holds and iCalendar has no word for. Other calendar programs keep them and pass them over.
namespace yosmera {

// The program, as the files it writes name their maker.
inline constexpr const char* kProductId = "-//Orvanix//Yosmera//JA";

// On a VALARM: the reminder on the appointment's day, at the daily time.
inline constexpr const char* kNoticeProperty = "X-YOSMERA-NOTICE";
inline constexpr const char* kOnTheDayNotice = "SCHEDULE-DAY";

// On a VEVENT: the record's own address lists and options, exactly as the record holds them. They
// take the place of what the alarms' attendees and the status would give.
inline constexpr const char* kToProperty = "X-YOSMERA-TO";
inline constexpr const char* kCcProperty = "X-YOSMERA-CC";
inline constexpr const char* kBccProperty = "X-YOSMERA-BCC";
inline constexpr const char* kOptionsProperty = "X-YOSMERA-OPTIONS";

}  // namespace yosmera
