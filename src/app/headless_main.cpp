// yosmera-headless: the notification controller without windows, for servers and tests. It runs
// until SIGTERM or SIGINT, then shuts down as the program does at exit (the send state is saved).
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "app/ConsoleFrontEnd.h"
#include "app/ControllerHost.h"

namespace {

int signalPipe[2];

void OnSignal(int) {
  const char byte = 1;
  (void)!::write(signalPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  yosmera::ControllerHost host;
  if (!host.AcquireInstanceLock()) return 0;

  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return 1;
  QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);

  yosmera::ConsolePrompter prompter;
  yosmera::ConsoleView view;
  host.Start({prompter, view, yosmera::PrintLogLine});
  const int status = app.exec();
  host.Stop();
  return status;
}
