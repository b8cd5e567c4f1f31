// SPDX-License-Identifier: GPL-3.0-or-later
// yosmera-simulate --from YYYY/MM/DD --to YYYY/MM/DD [--schedule FILE] [--power-off RANGE]...
// Replays the notification logic over the range with the settings of the yosmera program and
// prints the log of the notification test.
#include <QDir>
#include <QString>
#include <sstream>

#include "cli/CommandLine.h"
#include "platform/linux/IniSettingsStore.h"
#include "platform/linux/SystemClock.h"
#include "tools/SimulateArguments.h"
#include "tools/SimulateCommand.h"

int main(int argc, char** argv) {
  const yosmera::ProgramConsole console("yosmera-simulate", yosmera::kSimulateUsage);
  const auto parsed = yosmera::ParseSimulateArguments({argv + 1, argv + argc});
  if (const std::optional<int> status = console.Settle(parsed)) return *status;
  console.WarnIfCp932Missing();

  yosmera::IniSettingsStore store(QStringLiteral("yosmera"));
  const yosmera::SystemClock clock;
  std::ostringstream log;
  std::ostringstream errors;
  const int status = yosmera::RunSimulateCommand(std::get<yosmera::SimulateArguments>(parsed), store,
                                                 QDir::currentPath().toStdString(), clock, log, errors);
  console.Print(stderr, errors.str());
  return console.Print(stdout, log.str()) ? status : 1;
}
