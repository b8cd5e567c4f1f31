// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/EventLoopProcessLauncher.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace yosmera {
namespace {

// How often the end of the process is looked for; short enough that the wait ends unnoticed.
constexpr int kLookMs = 50;

}  // namespace

std::optional<int> EventLoopProcessLauncher::WaitForExit(ProcessHandle process, int timeoutMs) {
  std::optional<int> exitCode = launcher_.ExitCode(process);
  if (exitCode) return exitCode;
  const QDeadlineTimer deadline(timeoutMs);
  QEventLoop loop;
  QTimer look;
  look.setInterval(kLookMs);
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    exitCode = launcher_.ExitCode(process);
    if (exitCode || deadline.hasExpired()) loop.quit();
  });
  look.start();
  loop.exec();
  return exitCode;
}

}  // namespace yosmera
