// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where appointments come from: a schedule file, a calendar file, a calendar on a server. Each
// form hands its records to the one commit step, so every load sequence, the merge key, the send
// state and the limit are the same for all of them.
#include "schedule/LoadResult.h"
#include "schedule/ScheduleCommit.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

class ScheduleSource {
 public:
  virtual ~ScheduleSource() = default;
  // Begins `commit` once the records are at hand and hands them to it in the source's order, until
  // the source ends or the commit finds no room; the outcome. The commit's Finish is the caller's.
  virtual LoadResult ReadInto(ScheduleCommit& commit) = 0;
};

// One pass in `mode` into a scratch copy of the table, which replaces the table only when the pass
// succeeds: on any failure, also one half way through the source, the table stays as it was.
LoadResult LoadSchedule(ScheduleSource& source, ScheduleTable& table, LoadMode mode);

}  // namespace yosmera
