// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which reminder is due next. The run loop asks every ten seconds for at most one due reminder;
// the search marks it as sent at once, in memory and in the send-state flag file, and leaves the
// mail to its caller.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/Clock.h"
#include "schedule/NoticeKind.h"
#include "schedule/ScheduleRecord.h"
#include "schedule/ScheduleTable.h"
#include "schedule/SendState.h"

namespace yosmera {

// One due reminder. Index -1 means none was due.
struct DueNotice {
  int Index = -1;         // the record's position in the table
  ScheduleRecord Record;  // a copy, taken before the kind was marked as sent
  NoticeKind Kind{};      // the kind that fell due
};

// The kinds still to send for `record`, given the word that says what was sent (SentKinds for the
// real search, SimSentKinds for the simulation): its methods, plus the settings' unless the record
// is OptIndividual, less the sent ones. None for a deleted record or a sent word of 0xFFFF.
std::uint16_t CandidateKinds(const ScheduleRecord& record, std::uint16_t sent, std::uint16_t noticeMask);

// The first kind among `candidates` whose moment has come at `now`, tested in the order
// RecordSetDay, SetDay, DayBefore, SchDay, JustTime, RecordSetTime, SetTime; 0 when none has.
// A moment that passed long ago still counts, so reminders missed while the program was off go out.
NoticeKind DueKindFor(const ScheduleTable& table, std::uint16_t candidates, const DueSettings& settings,
                      const ScheduleRecord& record, const LocalTime& now);

// The minute stamp from which on the first of `candidates` is due for `record`; kNeverDue for none.
inline constexpr std::int64_t kNeverDue = std::numeric_limits<std::int64_t>::max();
std::int64_t EarliestDueMoment(const ScheduleRecord& record, std::uint16_t candidates, const DueSettings& settings);

// The earliest minute at which any record of a table can have a kind due, so that a search returns
// at once before it. It is derived from the records, their sent words and the settings, derived
// again in whole when the table or the settings changed, and for one record after a search marked it.
class NextDueIndex {
 public:
  // The sent word of record `index`: SentKinds for the real search, the simulation's own for it.
  using SentWordOf = std::function<std::uint16_t(int index)>;

  // True when no record can have a kind due at minute stamp `now`.
  bool NothingDueAt(const ScheduleTable& table, const DueSettings& settings, const SentWordOf& sentOf,
                    std::int64_t now);
  // A search changed the sent word of record `index` (and nothing else since the last call).
  void Marked(const ScheduleTable& table, const DueSettings& settings, const SentWordOf& sentOf, int index);
  // The sent words changed in a way the table does not show (a new simulation).
  void Forget() { derived_ = false; }

 private:
  void Derive(const ScheduleTable& table, const DueSettings& settings, const SentWordOf& sentOf);

  bool derived_ = false;
  std::uint64_t tableChange_ = 0;
  DueSettings settings_;
  std::vector<std::int64_t> earliest_;  // per record
  std::int64_t minimum_ = kNeverDue;
};

// The run loop's search, with the rotating cursor it keeps between calls and the index that lets
// it return at once while nothing can be due.
class DueSearch {
 public:
  // Looks once round the table, starting after the record of the last notice, for the first
  // record with a due kind. On a hit the kind is added to the record's SentKinds and written to its
  // line of the flag file (a failed write is not reported; the mark in memory stays). At most one
  // notice per call; a record with several due kinds gives them one per call.
  DueNotice FindDueNotice(ScheduleTable& table, const DueSettings& settings, const Clock& clock,
                          const SendStateFiles& sendState);

  std::int32_t DueCursor = 0;  // where the next search starts

 private:
  NextDueIndex index_;
};

}  // namespace yosmera
