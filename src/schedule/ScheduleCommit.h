// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one step that takes a source's records into the table, whatever the source: each record is
// committed as the load's mode says, against the 1000-record limit.
#include <vector>

#include "schedule/ScheduleRecord.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

enum class LoadMode {
  Replace = 1,  // the source's records replace the table
  Merge = 2,    // the source's records are merged into the table by start, end time and subject
  Update = 3,   // as Merge, and then the records the source did not hold are dropped
  Check = 4,    // validation only: the table does not change
};

class ScheduleCommit {
 public:
  // Nothing changes until Begin.
  ScheduleCommit(ScheduleTable& table, LoadMode mode) : table_(table), mode_(mode) {}

  // A source calls it once its records are at hand, before the first HasRoom or Take, so that a
  // source that cannot be read leaves the table untouched. Unless checking, LoadMark is cleared in
  // every record; Replace empties the table.
  void Begin();

  LoadMode Mode() const { return mode_; }
  // The table the records go into, for its calendar.
  const ScheduleTable& Table() const { return table_; }

  // Replace and Check hold at most kMaxSchedules records: once they do, a source with lines
  // reports the next line it reads as one too many, whatever the line holds.
  bool HasRoom() const;

  // Commits one record: appended (Replace), merged into the record with its key or appended with
  // LoadMark (Merge, Update), or only counted (Check). False when it finds no room: a merge counts
  // against the table it makes, an update against the table as it is after the drop, so that a
  // source of at most kMaxSchedules appointments always updates a full table.
  [[nodiscard]] bool Take(ScheduleRecord&& record);

  // After the last record of a load that succeeded (Begin included, for a source without records):
  // an update drops the records the source did not hold and adds the new ones after the records it
  // kept.
  void Finish();

 private:
  bool TakeForUpdate(ScheduleRecord&& record);
  int UpdatedCount() const { return kept_ + static_cast<int>(added_.size()); }

  ScheduleTable& table_;
  const LoadMode mode_;
  bool begun_ = false;
  int checked_ = 0;                    // Check: the records counted
  int kept_ = 0;                       // Update: the records of the table the source holds
  std::vector<ScheduleRecord> added_;  // Update: the source's records the table did not hold
};

}  // namespace yosmera
