// SPDX-License-Identifier: GPL-3.0-or-later
// yosmera-simulate --from YYYY/MM/DD --to YYYY/MM/DD [--schedule FILE] [--power-off RANGE]...
// Replays the notification logic over the range with the settings of the yosmera program and
// prints the log of the notification test.
#include <unistd.h>

#include <climits>

#include "cli/CommandLine.h"
#include "common/StoredNames.h"
#include "platform/linux/IniSettingsStore.h"
#include "platform/linux/InstallPaths.h"
#include "platform/linux/SystemClock.h"
#include "tools/SimulateArguments.h"
#include "tools/SimulateCommand.h"

int main(int argc, char** argv) {
  const yosmera::ProgramConsole console("yosmera-simulate", yosmera::kSimulateUsage);
  const auto parsed = yosmera::ParseSimulateArguments({argv + 1, argv + argc});
  if (const std::optional<int> status = console.Settle(parsed)) return *status;
  console.WarnIfCp932Missing();

  yosmera::IniSettingsStore store(yosmera::kProgramName);
  const yosmera::SystemClock clock;
  char currentFolder[PATH_MAX];
  yosmera::SimulateOutput output;
  const yosmera::CalendarSupport calendars{yosmera::CalendarModulePath(yosmera::ProgramFolder()),
                                           yosmera::TrustedCertificatesFile()};
  const int status = yosmera::RunSimulateCommand(std::get<yosmera::SimulateArguments>(parsed), store,
                                                 ::getcwd(currentFolder, sizeof currentFolder) ? currentFolder : "",
                                                 clock, output, calendars);
  console.Print(stderr, output.error);
  return console.Print(stdout, output.log) ? status : 1;
}
