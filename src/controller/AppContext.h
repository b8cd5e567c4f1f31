// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything that lives for the whole run and that every part of the program works on: the
// settings, the appointment table with its saved send state, the event log, and the platform
// services they are read through. The program's host owns it; the parts receive it by reference.
#include <string>

#include "controller/ReminderRetries.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "schedule/ScheduleTable.h"
#include "schedule/SendState.h"
#include "log/EventLog.h"
#include "settings/Settings.h"

namespace yosmera {

struct AppContext {
  AppContext(const Clock& clock, SettingsStore& store, std::string currentFolder)
      : clock(clock), store(store), currentFolder(std::move(currentFolder)), table(clock), log(clock) {}

  // The table as it is now, written whole beside its sent marks and the retry list in the work
  // folder. A failure is logged with its reason; the pair saved before stays on disk.
  int SaveSendState();
  // The retry list alone, after it changed; a failure is logged with its reason.
  bool SaveRetries();

  const Clock& clock;
  SettingsStore& store;
  std::string currentFolder;  // the default of the work folder and of the schedule file's folder
  Settings settings;
  ScheduleTable table;
  SendStateFiles sendState;  // in the work folder of the settings
  ReminderRetries retries;   // beside the send state
  EventLog log;
};

}  // namespace yosmera
