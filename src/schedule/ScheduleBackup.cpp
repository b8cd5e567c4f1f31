// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleBackup.h"

#include "common/FolderPath.h"
#include "schedule/ScheduleCsvWriter.h"

namespace yosmera {

// The backup always has the same file name inside the given folder.
std::string ScheduleBackupPath(const std::string& folder) { return PathInFolder(folder, kBackupFileName); }

WriteOutcome WriteScheduleBackup(const std::string& folder, ScheduleTable& table, SettingsStore& store) {
  // The file is written in start order and with owner-only access.
  return WriteScheduleCsv(table, ScheduleBackupPath(folder), store, RecordOrder::ByStart, FileAccess::OwnerOnly);
}

}  // namespace yosmera
