// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What lives for the whole run: the settings, the appointments with the state that outlives a
// restart, and the event log. The host owns it; the controller hands each part the pieces it works
// on, and no part sees the whole.
#include <string>

#include "controller/SendStateKeeper.h"
#include "log/EventLog.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "schedule/ScheduleTable.h"
#include "settings/Settings.h"

namespace yosmera {

struct ControllerState {
  ControllerState(const Clock& clock, SettingsStore& store, std::string programFolder)
      : currentFolder(std::move(programFolder)), table(clock), log(clock), sendState(store, log) {}

  std::string currentFolder;  // the default of the work folder and of the schedule file's folder
  Settings settings;
  ScheduleTable table;
  EventLog log;
  SendStateKeeper sendState;  // in the work folder of the settings
};

}  // namespace yosmera
