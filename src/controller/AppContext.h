#pragma once
// Everything that lives for the whole run and that every part of the program works on: the
// settings, the appointment table, the event log, and the platform services they are read through.
#include <string>

#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "schedule/ScheduleTable.h"
#include "settings/EventLog.h"
#include "settings/Settings.h"

namespace yosmera {

struct AppContext {
  AppContext(const Clock& clock, SettingsStore& store, std::string currentFolder)
      : clock(clock), store(store), currentFolder(std::move(currentFolder)), table(clock), log(clock) {}

  const Clock& clock;
  SettingsStore& store;
  std::string currentFolder;  // the default of the work folder and of the schedule file's folder
  Settings settings;
  ScheduleTable table;
  EventLog log;
};

}  // namespace yosmera
