// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleCommit.h"

#include <algorithm>
#include <utility>

#include "schedule/ScheduleMerge.h"

namespace yosmera {

void ScheduleCommit::Begin() {
  if (begun_ || mode_ == LoadMode::Check) return;
  begun_ = true;
  for (int k = 0; k < table_.Count(); ++k) table_.RecordToChange(k).Options &= ~LoadMark;
  if (mode_ == LoadMode::Replace) table_.Truncate(0);
}

bool ScheduleCommit::HasRoom() const {
  switch (mode_) {
    case LoadMode::Replace: return !table_.IsFull();
    case LoadMode::Check: return checked_ < kMaxSchedules;
    case LoadMode::Merge:
    case LoadMode::Update: break;
  }
  return true;
}

bool ScheduleCommit::Take(ScheduleRecord&& record) {
  switch (mode_) {
    case LoadMode::Replace: return table_.Append(std::move(record));
    case LoadMode::Check: return checked_++ < kMaxSchedules;
    case LoadMode::Merge: {
      if (const int match = MergeIntoExisting(record, table_, table_.Count()); match >= 0) {
        table_.RecordToChange(match).Options |= LoadMark;
        return true;
      }
      record.Options |= LoadMark;
      return table_.Append(std::move(record));
    }
    case LoadMode::Update: break;
  }
  return TakeForUpdate(std::move(record));
}

// The table holds only its own records until Finish; the new ones wait in added_, so that the
// table never has to hold the records the update is about to drop beside the ones it adds.
bool ScheduleCommit::TakeForUpdate(ScheduleRecord&& record) {
  for (int m = 0; m < table_.Count(); ++m) {
    if (!HasSameKey(table_.Record(m), record)) continue;
    const bool keptAlready = (table_.Record(m).Options & LoadMark) != 0;
    if (!keptAlready && UpdatedCount() >= kMaxSchedules) return false;
    kept_ += keptAlready ? 0 : 1;
    ScheduleRecord& kept = table_.RecordToChange(m);
    TakeContent(kept, record);
    kept.Options |= LoadMark;
    return true;
  }
  const auto added =
      std::find_if(added_.begin(), added_.end(), [&record](const ScheduleRecord& a) { return HasSameKey(a, record); });
  if (added != added_.end()) {
    TakeContent(*added, record);
    added->Options |= LoadMark;
    return true;
  }
  if (UpdatedCount() >= kMaxSchedules) return false;
  record.Options |= LoadMark;
  added_.push_back(std::move(record));
  return true;
}

void ScheduleCommit::Finish() {
  Begin();
  if (mode_ != LoadMode::Update) return;
  DropUnmarked(table_);
  // Never refused: the table now holds kept_ records, and kept_ + added_ is within the limit.
  for (ScheduleRecord& record : added_) table_.Append(std::move(record));
  added_.clear();
}

}  // namespace yosmera
