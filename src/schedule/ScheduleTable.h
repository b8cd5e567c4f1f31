// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// All appointments the program knows, at most 1000, in the order they were read (not sorted).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "schedule/Calendar.h"
#include "schedule/ScheduleRecord.h"

namespace yosmera {

inline constexpr int kMaxSchedules = 1000;

class ScheduleTable {
 public:
  // Empty; the calendar is fixed from the clock's current time.
  explicit ScheduleTable(const Clock& clock);

  int Count() const { return static_cast<int>(records_.size()); }
  bool IsFull() const { return Count() >= kMaxSchedules; }
  // Callers keep 0 <= index < Count().
  const ScheduleRecord& Record(int index) const { return records_[static_cast<std::size_t>(index)]; }
  // The record, to be changed: the call itself counts as a change of the table.
  ScheduleRecord& RecordToChange(int index) {
    Touch();
    return records_[static_cast<std::size_t>(index)];
  }

  // Adds a record at the end; false (and nothing added) when the table is full.
  bool Append(ScheduleRecord record);
  // Keeps the first `count` records (count <= Count()).
  void Truncate(int count);
  // Removes every record the predicate selects; the others close up in their order.
  void RemoveIf(const std::function<bool(const ScheduleRecord&)>& remove);

  const yosmera::Calendar& Calendar() const { return calendar_; }

  // Names the records' current state: it takes a new value, never used before in this process, at
  // every change (and every hand-out of a record to change), and a copy of a table takes it along.
  // What is derived from the records knows by it when to derive it again.
  std::uint64_t ChangeCount() const { return changes_; }

 private:
  void Touch();

  yosmera::Calendar calendar_;
  std::vector<ScheduleRecord> records_;
  std::uint64_t changes_ = 0;
};

// The record indices in ascending StartStamp; of records with the same stamp, the one that stands
// later in the table comes first.
std::vector<int> OrderByStart(const ScheduleTable& table);

}  // namespace yosmera
