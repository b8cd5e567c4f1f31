// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// yosmera-simulate: the notification test at full speed, for users who want the answer at once.
// It prints the same log as the test dialog and writes nothing anywhere.
#include <string>

#include "calendar/ScheduleSources.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "tools/SimulateArguments.h"

namespace yosmera {

inline constexpr int kSimulateFailed = 2;

// What the command has for the program to print.
struct SimulateOutput {
  std::string log;  // standard output: UTF-8 with LF line ends; handed over, not copied, as it can be long
  // Standard error: what reading the schedule had to say (alarms a calendar could not map), and the
  // date error or the reading error; lines with their line feeds.
  std::string error;
};

// Runs the command. The settings come from `store`, the appointments from the --schedule file or
// calendar (read as a new file, past appointments kept; a calendar over the days of the run and the
// look-ahead after them) or from the saved send-state copy in the work folder; 0, or
// kSimulateFailed with the error. `currentFolder` is what the program takes as its current folder;
// `calendars` is how calendars are read.
int RunSimulateCommand(const SimulateArguments& arguments, SettingsStore& store, const std::string& currentFolder,
                       const Clock& clock, SimulateOutput& output, const CalendarSupport& calendars);

}  // namespace yosmera
