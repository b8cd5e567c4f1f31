// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The copy of the table written into the work folder before each load the user or another program
// starts, so a load that went wrong can be undone by hand. The program never reads it.
#include <string>

#include "common/WriteOutcome.h"
#include "platform/SettingsStore.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

inline constexpr const char* kBackupFileName = "ScheduleBackupData.csv";

std::string ScheduleBackupPath(const std::string& folder);

// The table in start order as a schedule file.
WriteOutcome WriteScheduleBackup(const std::string& folder, ScheduleTable& table, SettingsStore& store);

}  // namespace yosmera
