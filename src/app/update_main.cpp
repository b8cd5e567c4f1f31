// yosmera-update [VALUE]: tells the running copy to re-read its schedule file.
#include <QCoreApplication>

#include "app/CommandLine.h"
#include "platform/linux/LocalSocketUpdate.h"
#include "platform/linux/RuntimePaths.h"
#include "tools/UpdateValue.h"

int main(int argc, char** argv) {
  const yosmera::ProgramConsole console("yosmera-update", yosmera::kUpdateUsage);
  const auto parsed = yosmera::ParseUpdateArguments({argv + 1, argv + argc});
  if (const std::optional<int> status = console.Settle(parsed)) return *status;

  QCoreApplication app(argc, argv);
  QString error;
  const QString socketPath = QString::fromStdString(yosmera::RuntimeFilePath(yosmera::kUpdateSocketName));
  if (!yosmera::SendUpdateMessage(socketPath, std::get<std::uint32_t>(parsed), error)) {
    console.Complain("Yosmera が起動していないため、更新を通知できません。(" + error.toStdString() + ")");
    return 1;
  }
  return 0;
}
