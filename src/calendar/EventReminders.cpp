// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/EventReminders.h"

#include <strings.h>

#include <algorithm>
#include <optional>

#include "calendar/CalendarExtensions.h"
#include "calendar/Libical.h"
#include "schedule/DueSearch.h"

namespace yosmera {
namespace {

// Seconds in one day, used to turn a trigger of whole days into a count of days.
constexpr int kSecondsPerDay = 24 * 60 * 60;

// One alarm read as a reminder kind; lead stays 0 for the kinds that carry no count.
struct Reminder {
  NoticeKind kind{};
  std::int32_t lead = 0;  // days for RecordSetDay, minutes for RecordSetTime
};

// True when the alarm carries the program's own on-the-day mark, compared without regard to case;
// ReminderOf checks this before the trigger, since the writer gives that alarm a trigger of the
// start's minutes before the start, which would otherwise read as RecordSetTime.
bool MarkedOnTheDay(icalcomponent* alarm) {
  icalproperty* notice = FindXProperty(alarm, kNoticeProperty);
  return notice != nullptr && icalproperty_get_x(notice) != nullptr &&
         strcasecmp(icalproperty_get_x(notice), kOnTheDayNotice) == 0;
}

std::optional<Reminder> ReminderOf(icalcomponent* alarm) {
  if (MarkedOnTheDay(alarm)) return Reminder{SchDay};
  icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
  if (trigger == nullptr) return std::nullopt;
  const icaltriggertype value = icalproperty_get_trigger(trigger);
  // Only a trigger relative to the start is read: a set time means a fixed DATE-TIME trigger.
  if (!icaltime_is_null_time(value.time) || icaltriggertype_is_bad_trigger(value)) return std::nullopt;
  icalparameter* related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
  if (related != nullptr && icalparameter_get_related(related) == ICAL_RELATED_END) return std::nullopt;
  const icaldurationtype d = value.duration;
  const int seconds = icaldurationtype_as_int(d);
  // A positive duration falls after the start and has no kind.
  if (seconds > 0) return std::nullopt;
  if (seconds == 0) return Reminder{JustTime};
  // Only a duration with no hours, minutes or seconds maps to a day kind: -P2D is 172800 seconds,
  // so days is 2 and the kind is RecordSetDay 2; -P1D gives DayBefore; -P1W gives 7 days; -PT24H
  // has hours set and becomes RecordSetTime 1440.
  if (d.hours == 0 && d.minutes == 0 && d.seconds == 0) {
    const std::int32_t days = -seconds / kSecondsPerDay;
    return days == 1 ? Reminder{DayBefore} : Reminder{RecordSetDay, days};
  }
  // Rounded up to whole minutes, e.g. 90 seconds before gives (90 + 59) / 60 = 2 minutes.
  return Reminder{RecordSetTime, (-seconds + 59) / 60};  // never later than the alarm
}

// False when the record already has this kind with another count.
bool Add(const Reminder& reminder, EventReminders& reminders) {
  // Only the two counted kinds have a lead field; any other kind is a plain bit, and a second
  // alarm of it just sets the same bit again.
  std::int32_t* lead = reminder.kind == RecordSetDay    ? &reminders.leadDays
                       : reminder.kind == RecordSetTime ? &reminders.leadMinutes
                                                        : nullptr;
  // A second alarm of a counted kind with the same count is taken as a duplicate; with another
  // count it is refused, since the record holds one count per kind.
  if (lead != nullptr && (reminders.methods & reminder.kind) != 0 && *lead != reminder.lead) return false;
  if (lead != nullptr) *lead = reminder.lead;
  reminders.methods |= reminder.kind;
  return true;
}

// Recipients come only from EMAIL alarms whose reminder was accepted; each address goes to the To,
// Cc or Bcc list that FieldOfAttendee gives, at most once per list.
void AddRecipients(icalcomponent* alarm, EventReminders& reminders) {
  icalproperty* action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
  if (action == nullptr || icalproperty_get_action(action) != ICAL_ACTION_EMAIL) return;
  for (icalproperty* attendee : Properties(alarm, ICAL_ATTENDEE_PROPERTY)) {
    const std::optional<std::string> entry = AttendeeEntry(attendee);
    if (!entry) continue;
    std::vector<std::string>& list = reminders.recipients[static_cast<std::size_t>(FieldOfAttendee(attendee))];
    if (std::find(list.begin(), list.end(), *entry) == list.end()) list.push_back(*entry);
  }
}

}  // namespace

EventReminders ReadEventReminders(icalcomponent* event) {
  EventReminders reminders;
  // Alarms are read in file order, so when two disagree the first one wins and the later one sets
  // alarmSkipped; a refused alarm adds no recipients.
  for (icalcomponent* alarm : Components(event, ICAL_VALARM_COMPONENT)) {
    const std::optional<Reminder> reminder = ReminderOf(alarm);
    if (!reminder || !Add(*reminder, reminders)) {
      reminders.alarmSkipped = true;
      continue;
    }
    AddRecipients(alarm, reminders);
  }
  return reminders;
}

}  // namespace yosmera
