// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every load of a schedule file shares: the backup before it, the check pass and the real one,
// the reports of a failed load, and the work after a successful one.
#include <string>

#include "controller/ControllerView.h"
#include "controller/SendStateKeeper.h"
#include "controller/StatusDisplay.h"
#include "log/EventLog.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "schedule/ScheduleCsvReader.h"
#include "schedule/ScheduleTable.h"
#include "settings/Settings.h"

namespace yosmera {

class ScheduleLoader {
 public:
  struct Uses {
    const Settings& settings;  // the work folder and the setting for past appointments
    ScheduleTable& table;
    SendStateKeeper& sendState;
    SettingsStore& store;
    const Clock& clock;
    EventLog& log;
    Prompter& prompter;
    ControllerView& view;
    StatusDisplay& status;
  };
  explicit ScheduleLoader(const Uses& uses) : uses_(uses) {}

  // Writes the backup of the table into the work folder, logging a failure.
  void WriteBackup();
  // The check pass, then the real one in `mode`, with the setting for past appointments.
  int LoadConfiguredWay(const std::string& path, LoadMode mode);
  // After a successful load: the open views are redrawn and the send state is saved.
  void RefreshAndSave();
  // The data label follows the table.
  void ShowDataState();
  // A failed load's result (a data error line, or one schedule too many) in the log and, for the
  // user's commands, in a message box.
  void ReportLoadError(int result, bool showBox);
  // Every body's markup is checked; errors go to the log and, when `showBox`, one message box.
  void CheckLoadedBodies(bool showBox);

 private:
  Uses uses_;
};

}  // namespace yosmera
