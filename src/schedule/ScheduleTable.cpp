// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleTable.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <utility>

namespace yosmera {

ScheduleTable::ScheduleTable(const Clock& clock) : calendar_(clock.Now()) {}

void ScheduleTable::Touch() {
  static std::atomic<std::uint64_t> lastChange{0};
  changes_ = ++lastChange;
}

bool ScheduleTable::Append(ScheduleRecord record) {
  if (IsFull()) return false;
  Touch();
  // Room for every record the table can hold is taken at once, so that appending never moves the
  // records one by one into ever larger storage while a file is read.
  if (records_.capacity() < kMaxSchedules) records_.reserve(kMaxSchedules);
  records_.push_back(std::move(record));
  return true;
}

void ScheduleTable::Truncate(int count) {
  Touch();
  if (count >= 0 && count < Count()) records_.resize(static_cast<std::size_t>(count));
}

void ScheduleTable::RemoveIf(const std::function<bool(const ScheduleRecord&)>& remove) {
  Touch();
  records_.erase(std::remove_if(records_.begin(), records_.end(), remove), records_.end());
}

std::vector<int> OrderByStart(const ScheduleTable& table) {
  std::vector<int> order(static_cast<std::size_t>(table.Count()));
  std::iota(order.begin(), order.end(), 0);
  // Every pair differs in (stamp, index), so any sort gives the one order.
  std::sort(order.begin(), order.end(), [&table](int a, int b) {
    const MinuteStamp stampA = table.Record(a).StartStamp;
    const MinuteStamp stampB = table.Record(b).StartStamp;
    return stampA != stampB ? stampA < stampB : a > b;
  });
  return order;
}

}  // namespace yosmera
