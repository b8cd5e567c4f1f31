#include "schedule/ScheduleBackup.h"

#include "schedule/ScheduleCsvWriter.h"
#include "common/FolderPath.h"

namespace yosmera {

std::string ScheduleBackupPath(const std::string& folder) { return PathInFolder(folder, kBackupFileName); }

int WriteScheduleBackup(const std::string& folder, ScheduleTable& table, SettingsStore& store) {
  return WriteScheduleCsv(table, ScheduleBackupPath(folder), store, RecordOrder::ByStart, FileAccess::OwnerOnly);
}

}  // namespace yosmera
