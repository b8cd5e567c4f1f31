// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleSource.h"

#include <utility>

namespace yosmera {

LoadResult LoadSchedule(ScheduleSource& source, ScheduleTable& table, LoadMode mode) {
  // Check mode reads straight into the table, with no copy and no Finish.
  if (mode == LoadMode::Check) {
    ScheduleCommit commit(table, mode);
    return source.ReadInto(commit);
  }
  // Any status other than Loaded returns before Finish, leaving the copy unused.
  ScheduleTable scratch = table;
  ScheduleCommit commit(scratch, mode);
  LoadResult result = source.ReadInto(commit);
  if (result.status != LoadStatus::Loaded) return result;
  // Finish runs on the copy before the move, so its work reaches the table.
  commit.Finish();
  table = std::move(scratch);
  return result;
}

}  // namespace yosmera
