// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/ICalendarWriter.h"

#include <cinttypes>
#include <cstdlib>
#include <map>

#include "calendar/AttendeeAddress.h"
#include "calendar/CalendarExtensions.h"
#include "calendar/CalendarTime.h"
#include "calendar/ICalendarReader.h"
#include "calendar/Libical.h"
#include "common/AtomicFile.h"
#include "common/ContentHash.h"
#include "common/FormatText.h"
#include "common/Utf16Text.h"
#include "schedule/DueSearch.h"
#include "schedule/ScheduleCsvWriter.h"

namespace yosmera {
namespace {

constexpr std::size_t kUidCapacity = 64;

// LocalTime counts years from 1900 and months from 0, while icaltimetype holds them as written. No
// zone is set, so the time is floating. A whole day is a DATE with no time of day.
icaltimetype FloatingTime(const LocalTime& local, bool wholeDay) {
  icaltimetype time = icaltime_null_time();
  time.year = local.year + 1900;
  time.month = local.month + 1;
  time.day = local.monthDay;
  time.is_date = wholeDay;
  if (!wholeDay) {
    time.hour = local.hour;
    time.minute = local.minute;
  }
  return time;
}

// A negative hour or minute means the record has no end time.
bool HasEndTime(const ScheduleRecord& record) { return record.EndHour >= 0 && record.EndMinute >= 0; }

// A duration before the start, negative when either count is positive; Before(0, 0) is the zero
// trigger at the start. Before(2, 0) sets days 2, which the reader takes back as RecordSetDay 2.
icaldurationtype Before(int days, int minutes) {
  icaldurationtype duration = icaldurationtype_null_duration();
  duration.is_neg = days > 0 || minutes > 0;
  duration.days = static_cast<unsigned int>(std::abs(days));
  duration.minutes = static_cast<unsigned int>(std::abs(minutes));
  return duration;
}

// The same appointment (start, end time, subject) keeps its UID; a second record with the same
// key gets a number, since two events may not share one.
class UidMaker {
 public:
  // The key covers the start stamp, end time and subject, but not the body, so a change to the
  // body keeps the UID. Counts are kept per key within one writer: the first record gets the plain
  // UID and later ones get -2, -3 and so on, in the order the records are passed in.
  std::string UidOf(const ScheduleRecord& record) {
    ContentHash key;
    key.Add(record.StartStamp);
    key.Add(record.EndHour);
    key.Add(record.EndMinute);
    key.Add(record.Subject);
    const int seen = ++seen_[key.Value()];
    return seen == 1 ? FormatText(kUidCapacity, "%016" PRIx64 "@yosmera", key.Value())
                     : FormatText(kUidCapacity, "%016" PRIx64 "-%d@yosmera", key.Value(), seen);
  }

 private:
  std::map<std::uint64_t, int> seen_;
};

class EventWriter {
 public:
  EventWriter(const Calendar& calendar, const icaltimetype& stamp) : calendar_(calendar), stamp_(stamp) {}

  icalcomponent* EventOf(const ScheduleRecord& record) {
    const LocalTime start = LocalOfStamp(calendar_, record.StartStamp);
    // A start at minute 0 with no end time becomes a whole day; with an end time, the event stays
    // timed.
    const bool wholeDay = MinuteOfDay(start) == 0 && !HasEndTime(record);
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_uid(uids_.UidOf(record).c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp_));
    icalcomponent_add_property(event, icalproperty_new_dtstart(FloatingTime(start, wholeDay)));
    if (HasEndTime(record)) {
      // The record holds only an end clock time, and an end earlier than the start is taken as the
      // next day. E.g. start 23:00 (1380) and end 01:30 (90): since 90 < 1380, end = stamp - 1380
      // + 1440 + 90, which is 01:30 the next day.
      const int endMinute = record.EndHour * 60 + record.EndMinute;
      const int nextDay = endMinute < MinuteOfDay(start) ? kMinutesPerDay : 0;
      const MinuteStamp end = record.StartStamp - MinuteOfDay(start) + nextDay + endMinute;
      icalcomponent_add_property(event, icalproperty_new_dtend(FloatingTime(LocalOfStamp(calendar_, end), false)));
    }
    icalcomponent_add_property(event, icalproperty_new_summary(record.Subject.c_str()));
    if (!record.Body.empty()) icalcomponent_add_property(event, icalproperty_new_description(record.Body.c_str()));
    // OptDeleted goes out as STATUS:CANCELLED and not in the options property; the reader turns it
    // back into OptDeleted.
    if ((record.Options & OptDeleted) != 0)
      icalcomponent_add_property(event, icalproperty_new_status(ICAL_STATUS_CANCELLED));
    AddOwnFields(event, record);
    AddAlarms(event, record, MinuteOfDay(start));
    return event;
  }

 private:
  static void AddX(icalcomponent* event, const char* name, const std::string& value) {
    icalproperty* property = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(property, name);
    icalcomponent_add_property(event, property);
  }

  static void AddOwnFields(icalcomponent* event, const ScheduleRecord& record) {
    // LoadMark and OptDeleted are masked out, as the reader masks them on the way in.
    AddX(event, kOptionsProperty, std::to_string(record.Options & ~(LoadMark | OptDeleted)));
    if (!record.To.empty()) AddX(event, kToProperty, record.To);
    if (!record.Cc.empty()) AddX(event, kCcProperty, record.Cc);
    if (!record.Bcc.empty()) AddX(event, kBccProperty, record.Bcc);
  }

  // Builds attendees for To, then Cc, then Bcc. A fresh set is built on each call, since each set
  // of properties is added to one alarm.
  static std::vector<icalproperty*> Attendees(const ScheduleRecord& record) {
    std::vector<icalproperty*> attendees;
    for (const auto& [list, field] :
         {std::pair{&record.To, RecipientField::To}, std::pair{&record.Cc, RecipientField::Cc},
          std::pair{&record.Bcc, RecipientField::Bcc}}) {
      for (icalproperty* attendee : AttendeesOf(*list, field)) attendees.push_back(attendee);
    }
    return attendees;
  }

  // An alarm with recipients is an EMAIL alarm, whose attendees the reader uses only when the
  // options property is absent; an alarm without recipients is a DISPLAY alarm.
  static void AddAlarm(icalcomponent* event, const ScheduleRecord& record, icaldurationtype before, bool onTheDay) {
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    std::vector<icalproperty*> attendees = Attendees(record);
    icaltriggertype trigger{icaltime_null_time(), before};
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    if (onTheDay) AddX(alarm, kNoticeProperty, kOnTheDayNotice);
    // The alarm's text is the subject as a mail subject holds it, not the body again, so that the
    // file stays within what a calendar may be.
    const std::string text = CutToCapacity(record.Subject, kSubjectCapacity);
    icalcomponent_add_property(alarm, icalproperty_new_description(text.c_str()));
    if (attendees.empty()) {
      icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    } else {
      icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_EMAIL));
      icalcomponent_add_property(alarm, icalproperty_new_summary(text.c_str()));
      for (icalproperty* attendee : attendees) icalcomponent_add_property(alarm, attendee);
    }
    icalcomponent_add_component(event, alarm);
  }

  // The on-the-day reminder has no trigger of its own: it is written at 00:00 of the day.
  static void AddAlarms(icalcomponent* event, const ScheduleRecord& record, int startMinute) {
    // The SchDay trigger is the start's minute of day before the start, which is midnight; e.g. a
    // 09:30 start gives 570 minutes before. The X- mark lets the reader restore SchDay rather than
    // reading 570 minutes.
    if ((record.Methods & JustTime) != 0) AddAlarm(event, record, Before(0, 0), false);
    if ((record.Methods & SchDay) != 0) AddAlarm(event, record, Before(0, startMinute), true);
    if ((record.Methods & DayBefore) != 0) AddAlarm(event, record, Before(1, 0), false);
    if ((record.Methods & RecordSetDay) != 0) AddAlarm(event, record, Before(record.LeadDays, 0), false);
    if ((record.Methods & RecordSetTime) != 0) AddAlarm(event, record, Before(0, record.LeadMinutes), false);
  }

  const Calendar& calendar_;
  const icaltimetype stamp_;
  UidMaker uids_;
};

}  // namespace

std::optional<std::string> WriteICalendarText(const ScheduleTable& table, const LocalTime& now) {
  const ComponentPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  // DTSTAMP is `now` turned into an instant and written in UTC, the same for every event.
  EventWriter writer(table.Calendar(),
                     icaltime_from_timet_with_zone(InstantOfLocal(now), 0, icaltimezone_get_utc_timezone()));
  // Because events follow OrderByStart, the UID numbers for a repeated key also follow start
  // order.
  for (const int index : OrderByStart(table)) {
    icalcomponent_add_component(calendar.get(), writer.EventOf(table.Record(index)));
  }
  // The text from icalcomponent_as_ical_string_r belongs to the caller, and TakeText frees it.
  std::string text = TakeText(icalcomponent_as_ical_string_r(calendar.get()));
  // This is the same limit that ReadICalendarFile enforces.
  if (text.size() > kMaxCalendarBytes) return std::nullopt;
  return text;
}

std::optional<WriteOutcome> WriteICalendarFile(ScheduleTable& table, const std::string& path, SettingsStore& store,
                                               const LocalTime& now) {
  const std::optional<std::string> text = WriteICalendarText(table, now);
  if (!text) return std::nullopt;
  const WriteOutcome written = WriteFileAtomically(path, *text);
  // The table is marked saved only after the whole file is written in place.
  if (written.Ok()) MarkScheduleSaved(table, store);
  return written;
}

}  // namespace yosmera
