// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace yosmera {
namespace {

int signalPipe[2];

// Only a write is safe in a signal handler; the event loop reads the other end.
void OnSignal(int) {
  const char byte = 1;
  (void)!::write(signalPipe[1], &byte, 1);
}

}  // namespace

bool ExitEventLoopOnTerminationSignals(QObject* owner) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return false;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
  // exit(), not quit(): quit() first asks every window to close, and the main window only hides.
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [] { QCoreApplication::exit(0); });
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  return true;
}

}  // namespace yosmera
