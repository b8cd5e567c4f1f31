// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/DueSearch.h"

#include <algorithm>
#include <array>

namespace yosmera {
namespace {

// When several kinds are due at once, DueKindFor returns the first of them in this order. The
// record's own day lead is therefore tried before the global day lead, and timed notices come
// last.
constexpr std::array<NoticeKind, 7> kCheckOrder{RecordSetDay, SetDay,        DayBefore, SchDay,
                                                JustTime,     RecordSetTime, SetTime};

// Stamps are computed in 64 bits: a lead count read from a file can be anything, and a moment far
// in the past must still compare as past.
using WideStamp = std::int64_t;

// DailyTime is a minute of the day; day 2 with DailyTime 480 is 2 × 1440 + 480 = 3360.
WideStamp AtDailyTime(WideStamp day, const DueSettings& settings) { return day * kMinutesPerDay + settings.DailyTime; }

WideStamp DueMoment(NoticeKind kind, const ScheduleRecord& record, const DueSettings& settings) {
  const WideStamp start = record.StartStamp;
  const WideStamp startDay = record.StartStamp / kMinutesPerDay;
  // StartStamp 2000 gives startDay 1 and minute 560; with DailyTime 480 that is not before it, so
  // SchDay falls at day 1 08:00, stamp 1920.
  const bool beforeDailyTime = record.StartStamp % kMinutesPerDay < settings.DailyTime;
  switch (kind) {
    case JustTime: return start;
    // The daily time on the start day, or on the day before when the start comes earlier in the
    // day than the daily time.
    case SchDay: return AtDailyTime(beforeDailyTime ? startDay - 1 : startDay, settings);
    case DayBefore: return AtDailyTime(startDay - 1, settings);
    // The record's own lead counts are used here and on RecordSetTime; SetDay and SetTime take the
    // global counts from the settings.
    case RecordSetDay: return AtDailyTime(startDay - record.LeadDays, settings);
    case RecordSetTime: return start - record.LeadMinutes;
    case SetDay: return AtDailyTime(startDay - settings.SendSetDayCount, settings);
    case SetTime: return start - settings.SendSetTimeCount;
  }
  // A value outside the seven kinds falls back to the start moment.
  return start;
}

// The earliest moment of record `i` under its sent word.
WideStamp EarliestDueMomentOf(const ScheduleTable& table, const DueSettings& settings,
                              const NextDueIndex::SentWordOf& sentOf, int i) {
  const ScheduleRecord& record = table.Record(i);
  return EarliestDueMoment(record, CandidateKinds(record, sentOf(i), settings.NoticeMask), settings);
}

}  // namespace

std::uint16_t CandidateKinds(const ScheduleRecord& record, std::uint16_t sent, std::uint16_t noticeMask) {
  // A deleted record, or one whose sent word says nothing more is to be sent, has no candidates,
  // so it is never due and its earliest moment is kNeverDue.
  if ((record.Options & OptDeleted) != 0 || sent == kNothingMoreToSend) return 0;
  // Individual records use only their own method bits, the others also get the global notice mask.
  // Bits already in `sent` are removed, so each kind is offered once: JustTime|SetDay with
  // JustTime sent leaves SetDay.
  const std::uint16_t methods = (record.Options & OptIndividual) != 0 ? record.Methods : record.Methods | noticeMask;
  return static_cast<std::uint16_t>(methods & ~sent);
}

NoticeKind DueKindFor(const ScheduleTable& table, std::uint16_t candidates, const DueSettings& settings,
                      const ScheduleRecord& record, const LocalTime& now) {
  if (candidates == 0) return NoticeKind{};
  const WideStamp nowStamp = ToMinuteStamp(table.Calendar(), now);
  for (const NoticeKind kind : kCheckOrder) {
    // The first kind in check order whose moment has come wins, even if a later kind is due
    // earlier.
    if ((candidates & kind) != 0 && nowStamp >= DueMoment(kind, record, settings)) return kind;
  }
  return NoticeKind{};
}

std::int64_t EarliestDueMoment(const ScheduleRecord& record, std::uint16_t candidates, const DueSettings& settings) {
  // Stays kNeverDue when there are no candidates.
  WideStamp earliest = kNeverDue;
  for (const NoticeKind kind : kCheckOrder) {
    if ((candidates & kind) != 0) earliest = std::min(earliest, DueMoment(kind, record, settings));
  }
  return earliest;
}

bool NextDueIndex::NothingDueAt(const ScheduleTable& table, const DueSettings& settings, const SentWordOf& sentOf,
                                std::int64_t now) {
  // Rebuilds in full when nothing was derived yet, after any table change, or when the settings
  // differ; otherwise the cached minimum answers at once.
  if (!derived_ || tableChange_ != table.ChangeCount() || !(settings_ == settings)) {
    Derive(table, settings, sentOf);
  }
  // If now is below every record's earliest moment, no record can be due.
  return now < minimum_;
}

void NextDueIndex::Marked(const ScheduleTable& table, const DueSettings& settings, const SentWordOf& sentOf,
                          int index) {
  // What cannot be updated in place drops the cache, so the next NothingDueAt rebuilds it from the
  // table.
  if (!derived_ || !(settings_ == settings) || index < 0 || index >= static_cast<int>(earliest_.size())) {
    derived_ = false;
    return;
  }
  earliest_[static_cast<std::size_t>(index)] = EarliestDueMomentOf(table, settings, sentOf, index);
  // A full rescan is needed because the marked record's earliest moment can only have grown, and
  // it may have been the minimum.
  minimum_ = *std::min_element(earliest_.begin(), earliest_.end());
  // Adopting the count as it stands after the caller's write means NothingDueAt will not re-derive
  // because of that write.
  tableChange_ = table.ChangeCount();
}

void NextDueIndex::Derive(const ScheduleTable& table, const DueSettings& settings, const SentWordOf& sentOf) {
  // Sized to the table, so each slot index matches its record index.
  earliest_.resize(static_cast<std::size_t>(table.Count()));
  minimum_ = kNeverDue;
  for (int i = 0; i < table.Count(); ++i) {
    const WideStamp earliest = EarliestDueMomentOf(table, settings, sentOf, i);
    earliest_[static_cast<std::size_t>(i)] = earliest;
    minimum_ = std::min(minimum_, earliest);
  }
  settings_ = settings;
  tableChange_ = table.ChangeCount();
  derived_ = true;
}

DueNotice DueSearch::FindDueNotice(ScheduleTable& table, const DueSettings& settings, const Clock& clock) {
  const LocalTime now = clock.Now();
  const ScheduleTable& records = table;  // reading a record is no change of it
  const int count = records.Count();
  // Reads the live SentKinds, so after the write below Marked sees the record's new sent word.
  const NextDueIndex::SentWordOf sentOf = [&records](int i) { return records.Record(i).SentKinds; };
  if (index_.NothingDueAt(records, settings, sentOf, ToMinuteStamp(records.Calendar(), now))) {
    // As a full round without a hit: the cursor stays, unless the table shrank below it.
    if (DueCursor >= count) DueCursor = 0;
    return DueNotice{};
  }
  DueNotice notice;
  // The search starts at the cursor and wraps once round the table: with count 5 and DueCursor 3,
  // it visits 3, 4, 0, 1, 2.
  int i = DueCursor - 1;
  for (int n = 0; n < count; ++n) {
    if (++i >= count) i = 0;
    const ScheduleRecord& record = records.Record(i);
    const NoticeKind kind =
        DueKindFor(records, CandidateKinds(record, record.SentKinds, settings.NoticeMask), settings, record, now);
    if (kind == 0) continue;
    notice = DueNotice{i, record, kind};
    // The kind is marked sent before returning, so the next call will not return it again.
    table.RecordToChange(i).SentKinds = static_cast<std::uint16_t>(record.SentKinds | kind);
    index_.Marked(records, settings, sentOf, i);
    break;
  }
  // After a hit, the next search starts just after it. After a full round without one, i ends at
  // DueCursor - 1 again, so the cursor stays; an empty table or a cursor past the end resets it to
  // 0.
  DueCursor = i + 1 >= count ? 0 : i + 1;
  return notice;
}

}  // namespace yosmera
