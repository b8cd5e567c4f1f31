// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every load of a schedule file shares: the backup before it, the check pass and the real one,
// the reports of a failed load, and the work after a successful one.
#include <string>

#include "controller/AppContext.h"
#include "controller/ControllerView.h"
#include "controller/StatusDisplay.h"
#include "platform/Prompter.h"
#include "schedule/ScheduleCsvReader.h"

namespace yosmera {

class ScheduleLoader {
 public:
  ScheduleLoader(AppContext& context, Prompter& prompter, ControllerView& view, StatusDisplay& status)
      : context_(context), prompter_(prompter), view_(view), status_(status) {}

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
  AppContext& context_;
  Prompter& prompter_;
  ControllerView& view_;
  StatusDisplay& status_;
};

}  // namespace yosmera
