// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every load of a schedule source shares: the backup before it, the load itself with the
// settings for past appointments and calendars, the reports of a failed load, and the work after a
// successful one.
#include <string>

#include "calendar/ScheduleSources.h"
#include "controller/ControllerView.h"
#include "controller/SendStateKeeper.h"
#include "controller/StatusDisplay.h"
#include "log/EventLog.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "schedule/LoadResult.h"
#include "schedule/ScheduleCommit.h"
#include "schedule/ScheduleTable.h"
#include "settings/Settings.h"

namespace yosmera {

class ScheduleLoader {
 public:
  struct Uses {
    const Settings& settings;  // the work folder, the setting for past appointments, the calendar's
    CalendarSupport calendars;
    ScheduleTable& table;
    SendStateKeeper& sendState;
    SettingsStore& store;
    const Clock& clock;
    EventLog& log;
    Prompter& prompter;
    ControllerView& view;
    StatusDisplay& status;
  };
  explicit ScheduleLoader(Uses uses) : uses_(std::move(uses)) {}

  // Writes the backup of the table into the work folder, logging a failure.
  void WriteBackup();
  // A load of the file or calendar the name stands for in `mode`, which changes the table only when
  // it succeeds; what the source told is logged.
  LoadResult LoadConfiguredWay(const std::string& name, LoadMode mode);
  // After a successful load: the open views are redrawn and the send state is saved.
  void RefreshAndSave();
  // The data label follows the table.
  void ShowDataState();
  // A failed load of `name`'s result (a data error line, one schedule too many, why the file or
  // calendar could not be read) in the log and, for the user's commands, in a message box that
  // names the file.
  void ReportLoadError(const std::string& name, const LoadResult& result, bool showBox);
  // Every body's markup is checked; errors go to the log and, when `showBox`, one message box.
  void CheckLoadedBodies(bool showBox);

 private:
  Uses uses_;
  ServerCalendarMemo serverMemo_;
};

}  // namespace yosmera
