// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/EventOccurrences.h"

#include <map>
#include <optional>

#include "calendar/Libical.h"

namespace yosmera {
namespace {

class OccurrenceCollector {
 public:
  OccurrenceCollector(const Calendar& calendar, const ScheduleWindow& window, std::set<MinuteStamp> excluded)
      : calendar_(calendar), window_(window), excluded_(std::move(excluded)) {}

  MinuteStamp StampOf(const LocalMoment& moment) const { return ToMinuteStamp(calendar_, moment.local); }

  void Consider(const LocalMoment& moment) {
    const MinuteStamp stamp = StampOf(moment);
    if (window_.Contains(stamp) && excluded_.count(stamp) == 0) found_.emplace(stamp, moment);
  }

  // Follows one rule from `dtstart` to the window's end; false when it was given up on the way.
  bool FollowRule(const icalrecurrencetype& rule, const icaltimetype& dtstart, const LocalMoment& start) {
    const RecurIteratorPtr iterator(icalrecur_iterator_new(rule, dtstart));
    if (!iterator) return true;  // a rule libical cannot follow gives no further instances
    // A rule without COUNT can start near the window; one with COUNT must be counted from its start.
    const LocalMoment dayBefore = DayBeforeWindow();
    if (rule.count == 0 && dayBefore.instant > start.instant) {
      icalrecur_iterator_set_start(iterator.get(), InTermsOf(dayBefore, dtstart));
    }
    for (int step = 0; step < kMostRecurrenceSteps; ++step) {
      icaltimetype next = icalrecur_iterator_next(iterator.get());
      if (icaltime_is_null_time(next)) return true;
      if (!next.is_date) next.zone = dtstart.zone;
      const std::optional<LocalMoment> moment = ToLocalMoment(next);
      if (!moment) return true;
      // A day beyond the end, since a change of daylight saving can step local time back.
      if (StampOf(*moment) >= window_.end + kMinutesPerDay) return true;
      Consider(*moment);
    }
    return false;
  }

  std::vector<LocalMoment> Found() const {
    std::vector<LocalMoment> starts;
    starts.reserve(found_.size());
    for (const auto& [stamp, moment] : found_) starts.push_back(moment);
    return starts;
  }

 private:
  // A day early, since the iterator counts in the event's zone.
  LocalMoment DayBeforeWindow() const {
    LocalMoment moment;
    moment.local = LocalOfStamp(calendar_, window_.first - kMinutesPerDay);
    moment.instant = InstantOfLocal(moment.local);
    return moment;
  }

  const Calendar& calendar_;
  const ScheduleWindow& window_;
  const std::set<MinuteStamp> excluded_;
  std::map<MinuteStamp, LocalMoment> found_;
};

std::set<MinuteStamp> Excluded(icalcomponent* event, const Calendar& calendar, std::set<MinuteStamp> overridden) {
  for (icalproperty* exdate : Properties(event, ICAL_EXDATE_PROPERTY)) {
    if (const auto moment = ToLocalMoment(WithZone(exdate, icalproperty_get_exdate(exdate)))) {
      overridden.insert(ToMinuteStamp(calendar, moment->local));
    }
  }
  return overridden;
}

}  // namespace

Occurrences OccurrencesInWindow(icalcomponent* event, const icaltimetype& dtstart, const Calendar& calendar,
                                const ScheduleWindow& window, const std::set<MinuteStamp>& overridden) {
  Occurrences occurrences;
  const std::optional<LocalMoment> start = ToLocalMoment(dtstart);
  if (!start) return occurrences;
  OccurrenceCollector collector(calendar, window, Excluded(event, calendar, overridden));
  collector.Consider(*start);
  for (icalproperty* rdate : Properties(event, ICAL_RDATE_PROPERTY)) {
    const icaldatetimeperiodtype value = icalproperty_get_rdate(rdate);
    const icaltimetype time = icaltime_is_null_time(value.time) ? value.period.start : value.time;
    if (const auto moment = ToLocalMoment(WithZone(rdate, time))) collector.Consider(*moment);
  }
  for (icalproperty* rrule : Properties(event, ICAL_RRULE_PROPERTY)) {
    if (!collector.FollowRule(icalproperty_get_rrule(rrule), dtstart, *start)) occurrences.cutShort = true;
  }
  occurrences.starts = collector.Found();
  return occurrences;
}

}  // namespace yosmera
