// yosmera-simulate --from YYYY/MM/DD --to YYYY/MM/DD [--schedule FILE] [--power-off RANGE]...
// Replays the notification logic over the range with the settings of the yosmera program and
// prints the log of the notification test.
#include <QDir>
#include <QString>
#include <iostream>

#include "platform/linux/IniSettingsStore.h"
#include "platform/linux/SystemClock.h"
#include "simulator/tool/SimulateCommand.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  yosmera::IniSettingsStore store(QStringLiteral("yosmera"));
  const yosmera::SystemClock clock;
  return yosmera::RunSimulateCommand(args, store, QDir::currentPath().toStdString(), clock, std::cout,
                                     std::cerr);
}
