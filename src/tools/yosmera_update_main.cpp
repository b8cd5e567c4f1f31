// yosmera-update [VALUE]: tells the running copy to re-read its schedule file.
#include <QCoreApplication>
#include <cstdio>

#include "platform/linux/LocalSocketUpdate.h"
#include "platform/linux/RuntimePaths.h"
#include "tools/UpdateValue.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Starts at 0 so that no argument sends 0; more than one argument, or one that does not parse,
  // ends with code 2 before any socket is tried.
  std::optional<std::uint32_t> value = 0;
  if (argc > 2 || (argc == 2 && !(value = yosmera::ParseUpdateValue(argv[1])))) {
    std::fprintf(stderr, "使い方: yosmera-update [値]  (値は 10 進数か 0x で始まる 16 進数、32 ビット)\n");
    return 2;
  }
  QString error;
  const QString socketPath = QString::fromStdString(yosmera::RuntimeFilePath(yosmera::kUpdateSocketName));
  // Any failure to deliver, whatever `error` says, ends with code 1.
  if (!yosmera::SendUpdateMessage(socketPath, *value, error)) {
    std::fprintf(stderr, "Yosmera が起動していないため、更新を通知できません。(%s)\n",
                 error.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
