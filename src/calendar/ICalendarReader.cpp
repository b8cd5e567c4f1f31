// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/ICalendarReader.h"

#include <algorithm>
#include <map>
#include <set>

#include "calendar/CalendarExtensions.h"
#include "calendar/EventOccurrences.h"
#include "calendar/EventReminders.h"
#include "calendar/Libical.h"
#include "common/Decimal.h"
#include "common/FormatText.h"
#include "common/RegularFile.h"
#include "common/Utf16Text.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {
namespace {

// Failure reasons and log-line formats passed back in ICalendarRecords; each %s takes a subject or
// a Label, and the %d takes the count that was left out.
constexpr const char* kNotCalendar = "iCalendar形式のデータではありません。";
constexpr const char* kNotUtf8 = "iCalendarのデータにUTF-8として読めない文字が有ります。";
constexpr const char* kCannotOpen = "ファイルを開けません。";
constexpr const char* kTooLarge = "ファイルが大きすぎます（10MBまで）。";
constexpr const char* kAlarmSkippedLine = "通知に出来ないアラームを省きました %s";
constexpr const char* kCutShortLine = "繰り返しが多すぎるため一部を読み込みませんでした %s";
constexpr const char* kNoStartLine = "開始日時が読めない予定を省きました %s";
constexpr const char* kTooManyLine = "スケジュール数が多すぎるため、後の%d件を読み込みませんでした。";
constexpr std::string_view kLocationLabel = "場所：";
// Stripped from the front of the text before the UTF-8 check.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A result with only failure set, as the header promises: no records and no log lines.
ICalendarRecords Failure(const char* reason) {
  ICalendarRecords result;
  result.failure = reason;
  return result;
}

// A null text becomes the empty string.
std::string TextOf(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// A text as the records keep it: a CR LF, and a CR alone, become LF; other control characters
// but the tab, which no iCalendar text may hold and none carries back, are dropped.
std::string RecordText(const char* text) {
  std::string kept;
  // This walks bytes: every byte of a UTF-8 multibyte character is 0x80 or above and passes the
  // test, so those characters stay whole. A CR that is followed by LF is dropped and the LF is
  // kept, so "a\r\nb" becomes "a\nb". DEL is dropped as well.
  for (const char* c = text == nullptr ? "" : text; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte == '\r') {
      if (c[1] != '\n') kept.push_back('\n');
    } else if (byte >= 0x20 ? byte != 0x7F : byte == '\n' || byte == '\t') {
      kept.push_back(*c);
    }
  }
  return kept;
}

// The byte after each '<' becomes the fullwidth sign. Moving at by 2 steps past the '<' into the
// replacement, which holds no '<', so the loop always moves forward and ends.
std::string Disarmed(std::string body) {
  std::size_t at = 0;
  while ((at = body.find("<$", at)) != std::string::npos) {
    body.replace(at + 1, 1, "＄");
    at += 2;
  }
  return body;
}

// The LOCATION line first, then the DESCRIPTION.
std::string BodyOf(icalcomponent* event, BodyMarks marks) {
  // A location and a description give the label line, an LF, then the description; when either
  // part is empty no blank line is left. Disarming runs before CutToCapacity, so the longer
  // replacement still fits the capacity.
  std::string body;
  if (const std::string location = RecordText(icalcomponent_get_location(event)); !location.empty()) {
    body = std::string(kLocationLabel) + location;
  }
  if (const std::string description = RecordText(icalcomponent_get_description(event)); !description.empty()) {
    body += (body.empty() ? "" : "\n") + description;
  }
  return CutToCapacity(marks == BodyMarks::Disarm ? Disarmed(std::move(body)) : body, kBodyCapacity);
}

std::string XText(icalcomponent* event, const char* name) {
  icalproperty* property = FindXProperty(event, name);
  return property == nullptr ? std::string() : RecordText(icalproperty_get_x(property));
}

// Entries are joined by ';' with no trailing separator; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& entries) {
  std::string list;
  for (const std::string& entry : entries) list += (list.empty() ? "" : ";") + entry;
  return list;
}

// The addresses and options: as the program wrote them, when it did; else from the alarms.
void SetRecipients(icalcomponent* event, const EventReminders& reminders, ScheduleRecord& record) {
  // The program's own options property marks a calendar this program wrote. The To, Cc and Bcc
  // then come from its own X- fields and the alarm attendees are ignored. LoadMark and OptDeleted
  // are masked out, the same bits the writer leaves out.
  if (icalproperty* options = FindXProperty(event, kOptionsProperty)) {
    record.Options = static_cast<std::uint16_t>(ReadDecimal(TextOf(icalproperty_get_x(options)))) &
                     static_cast<std::uint16_t>(~(LoadMark | OptDeleted));
    record.To = XText(event, kToProperty);
    record.Cc = XText(event, kCcProperty);
    record.Bcc = XText(event, kBccProperty);
  } else {
    const auto& lists = reminders.recipients;
    record.To = Joined(lists[static_cast<std::size_t>(RecipientField::To)]);
    record.Cc = Joined(lists[static_cast<std::size_t>(RecipientField::Cc)]);
    record.Bcc = Joined(lists[static_cast<std::size_t>(RecipientField::Bcc)]);
    // For another program's calendar, OptIndividual is set only when some accepted alarm named
    // recipients.
    if (!record.To.empty() || !record.Cc.empty() || !record.Bcc.empty()) record.Options = OptIndividual;
  }
  // Both branches are cut to the address capacity.
  record.To = CutToCapacity(record.To, kAddressCapacity);
  record.Cc = CutToCapacity(record.Cc, kAddressCapacity);
  record.Bcc = CutToCapacity(record.Bcc, kAddressCapacity);
}

// Seconds from start to end, which RecordOf adds to each occurrence. A whole-day event has none.
// DTEND comes before DURATION, and a DTEND that cannot be read falls through to DURATION.
std::optional<std::time_t> DurationOf(icalcomponent* event, const LocalMoment& start) {
  if (start.wholeDay) return std::nullopt;
  if (icalproperty* dtend = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
    const std::optional<LocalMoment> end = ToLocalMoment(WithZone(dtend, icalproperty_get_dtend(dtend)));
    if (end) return end->instant - start.instant;
  }
  if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
    return icaldurationtype_as_int(icalproperty_get_duration(duration));
  }
  return std::nullopt;
}

// LocalTime counts years from 1900 and months from 0, hence the +1900 and +1.
std::string Label(const LocalTime& start, const std::string& subject) {
  return FormatText(kBodyCapacity, "%04d/%02d/%02d %02d:%02d %s", start.year + 1900, start.month + 1, start.monthDay,
                    start.hour, start.minute, subject.c_str());
}

// The VCALENDARs of a parsed text: the root itself, or the children of the root libical makes
// for several of them (as a CalDAV server sends them).
std::vector<icalcomponent*> CalendarsOf(icalcomponent* root) {
  // Any other root kind, or a text that did not parse, gives an empty list, which the caller
  // reports as not a calendar.
  if (root == nullptr) return {};
  if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) return {root};
  if (icalcomponent_isa(root) != ICAL_XROOT_COMPONENT) return {};
  return Components(root, ICAL_VCALENDAR_COMPONENT);
}

// One VEVENT: the record each of its occurrences copies, and what the log says about it.
struct EventPattern {
  ScheduleRecord record;  // all but the times
  // Empty for a whole-day event or one with no end; its records then keep the default end fields
  // of ScheduleRecord.
  std::optional<std::time_t> durationSeconds;
  bool alarmSkipped = false;
  bool cutShort = false;
  LocalTime start;  // the event's own start, for the log
};

// One start in the window, with its minute stamp for sorting and filtering, and the index of its
// EventPattern in patterns_.
struct Occurrence {
  MinuteStamp stamp = 0;
  std::size_t pattern = 0;
  LocalMoment start;
};

class ICalendarMapper {
 public:
  ICalendarMapper(const Calendar& calendar, const ICalendarReadOptions& options)
      : calendar_(calendar), options_(options) {}

  // NoteOverride runs over every event before any AddEvent, so a master event read before its
  // overrides still leaves out their instances.
  ICalendarRecords Map(const std::vector<icalcomponent*>& calendars) {
    std::vector<icalcomponent*> events;
    for (icalcomponent* c : calendars) {
      for (icalcomponent* event : Components(c, ICAL_VEVENT_COMPONENT)) events.push_back(event);
    }
    for (icalcomponent* event : events) NoteOverride(event);
    for (icalcomponent* event : events) AddEvent(event);
    return Finish();
  }

 private:
  static std::string UidOf(icalcomponent* event) { return TextOf(icalcomponent_get_uid(event)); }

  // An instance that another component overrides is left to that component.
  void NoteOverride(icalcomponent* event) {
    // Overrides are keyed by UID and minute stamp, so a RECURRENCE-ID matches the master's
    // instance only to the minute. An id whose time cannot be read is ignored, and the master then
    // keeps that instance.
    icalproperty* id = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
    if (id == nullptr) return;
    if (const auto moment = ToLocalMoment(WithZone(id, icalproperty_get_recurrenceid(id)))) {
      overridden_[UidOf(event)].insert(ToMinuteStamp(calendar_, moment->local));
    }
  }

  void AddEvent(icalcomponent* event) {
    EventPattern pattern;
    pattern.record.Subject = CutToCapacity(RecordText(icalcomponent_get_summary(event)), kBodyCapacity);
    icalproperty* dtstartProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    const icaltimetype dtstart = dtstartProperty == nullptr
                                     ? icaltime_null_time()
                                     : WithZone(dtstartProperty, icalproperty_get_dtstart(dtstartProperty));
    const std::optional<LocalMoment> start = ToLocalMoment(dtstart);
    // An event without a readable DTSTART gives no pattern and no record, only a log line naming
    // its subject.
    if (!start) {
      log_.push_back(FormatText(kBodyCapacity, kNoStartLine, pattern.record.Subject.c_str()));
      return;
    }
    pattern.start = start->local;
    pattern.record.Body = BodyOf(event, options_.bodyMarks);
    const EventReminders reminders = ReadEventReminders(event);
    pattern.record.Methods = reminders.methods;
    pattern.record.LeadDays = reminders.leadDays;
    pattern.record.LeadMinutes = reminders.leadMinutes;
    pattern.alarmSkipped = reminders.alarmSkipped;
    SetRecipients(event, reminders, pattern.record);
    // This must come after SetRecipients, which can assign Options outright from the options
    // property.
    if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) pattern.record.Options |= OptDeleted;
    pattern.durationSeconds = DurationOf(event, *start);

    Occurrences occurrences;
    // An override is one instance: it is kept only if its own start lies in the window, and no
    // rule of its own is followed.
    if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr) {
      if (options_.window.Contains(ToMinuteStamp(calendar_, start->local))) occurrences.starts.push_back(*start);
    } else {
      // The override stamps for this UID are passed in, so those instances are not counted twice.
      const auto overridden = overridden_.find(UidOf(event));
      occurrences = OccurrencesInWindow(event, dtstart, calendar_, options_.window,
                                        overridden == overridden_.end() ? std::set<MinuteStamp>{} : overridden->second);
    }
    pattern.cutShort = occurrences.cutShort;
    for (const LocalMoment& moment : occurrences.starts) {
      // The index is patterns_.size() before the push below, so it names this event's pattern.
      occurrences_.push_back(Occurrence{ToMinuteStamp(calendar_, moment.local), patterns_.size(), moment});
    }
    // Pushed even when no start fell in the window, so a cut-short rule is still logged.
    patterns_.push_back(std::move(pattern));
  }

  ICalendarRecords Finish() {
    // Past starts are dropped before the cap, so they take none of the kMaxSchedules places.
    if (options_.dropBefore) {
      const MinuteStamp now = ToMinuteStamp(calendar_, *options_.dropBefore);
      std::erase_if(occurrences_, [now](const Occurrence& o) { return o.stamp < now; });
    }
    // The sort is stable, so occurrences at the same minute keep the order in which their events
    // were read.
    std::stable_sort(occurrences_.begin(), occurrences_.end(),
                     [](const Occurrence& a, const Occurrence& b) { return a.stamp < b.stamp; });
    // The earliest kMaxSchedules are kept; e.g. 13 occurrences against a cap of 10 give leftOut 3,
    // and the last three by start are dropped.
    const int leftOut = std::max(static_cast<int>(occurrences_.size()) - kMaxSchedules, 0);
    occurrences_.resize(occurrences_.size() - static_cast<std::size_t>(leftOut));

    ICalendarRecords result;
    result.logLines = std::move(log_);
    // The skipped-alarm line is written once per event, labelled with its first kept occurrence;
    // an event with no kept occurrence gets no such line.
    std::vector<bool> told(patterns_.size(), false);
    for (const Occurrence& occurrence : occurrences_) {
      result.records.push_back(RecordOf(occurrence));
      EventPattern& pattern = patterns_[occurrence.pattern];
      if (pattern.alarmSkipped && !told[occurrence.pattern]) {
        result.logLines.push_back(FormatText(kBodyCapacity, kAlarmSkippedLine,
                                             Label(occurrence.start.local, pattern.record.Subject).c_str()));
      }
      told[occurrence.pattern] = true;
    }
    // Cut-short lines follow in event order, labelled with the event's own start, even when none
    // of its occurrences were kept.
    for (const EventPattern& pattern : patterns_) {
      if (pattern.cutShort) {
        result.logLines.push_back(
            FormatText(kBodyCapacity, kCutShortLine, Label(pattern.start, pattern.record.Subject).c_str()));
      }
    }
    if (leftOut > 0) result.logLines.push_back(FormatText(kBodyCapacity, kTooManyLine, leftOut));
    return result;
  }

  // The pattern's record is copied with this occurrence's start, and the weekday is set from the
  // calendar's day number for that date.
  ScheduleRecord RecordOf(const Occurrence& occurrence) const {
    const EventPattern& pattern = patterns_[occurrence.pattern];
    ScheduleRecord record = pattern.record;
    record.Start = occurrence.start.local;
    record.Start.weekday = WeekdayOf(calendar_, ToDayNumber(calendar_, record.Start));
    record.StartStamp = occurrence.stamp;
    if (pattern.durationSeconds) {
      // End equals the occurrence's instant plus the duration in seconds; only the hour and minute
      // are stored, so an end on a later day shows as that clock time.
      const LocalTime end = LocalOfInstant(occurrence.start.instant + *pattern.durationSeconds);
      record.EndHour = end.hour;
      record.EndMinute = end.minute;
    }
    return record;
  }

  const Calendar& calendar_;
  const ICalendarReadOptions& options_;
  // Filled by NoteOverride before any AddEvent reads it.
  std::map<std::string, std::set<MinuteStamp>> overridden_;  // by UID
  std::vector<EventPattern> patterns_;
  std::vector<Occurrence> occurrences_;
  std::vector<std::string> log_;
};

}  // namespace

ICalendarRecords ReadICalendarRecords(std::string_view text, const Calendar& calendar,
                                      const ICalendarReadOptions& options) {
  // A text that is not valid UTF-8 is refused before libical sees it.
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  if (!IsValidUtf8(text)) return Failure(kNotUtf8);
  // Copied into a std::string to get a terminating NUL, which a string_view need not have. The
  // root is freed when this function returns, after Map has built the records.
  const ComponentPtr root(icalparser_parse_string(std::string(text).c_str()));
  const std::vector<icalcomponent*> calendars = CalendarsOf(root.get());
  if (calendars.empty()) return Failure(kNotCalendar);
  return ICalendarMapper(calendar, options).Map(calendars);
}

ICalendarRecords ReadICalendarFile(const std::string& path, const Calendar& calendar,
                                   const ICalendarReadOptions& options) {
  RegularFile file(path);
  if (!file.IsOpen()) return Failure(kCannotOpen);
  // One byte more than the limit is read, so a file of exactly the limit passes and a larger one
  // is caught without reading all of it.
  const std::optional<std::string> bytes = file.ReadUpTo(kMaxCalendarBytes + 1);
  if (!bytes) return Failure(kCannotOpen);
  if (bytes->size() > kMaxCalendarBytes) return Failure(kTooLarge);
  return ReadICalendarRecords(*bytes, calendar, options);
}

}  // namespace yosmera
