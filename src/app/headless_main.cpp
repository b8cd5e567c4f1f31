// yosmera-headless: the notification controller without windows, for servers and tests. It runs
// until SIGTERM or SIGINT, then shuts down as the program does at exit (the send state is saved).
#include <QCoreApplication>

#include "app/ConsoleFrontEnd.h"
#include "app/ControllerHost.h"
#include "app/TerminationSignals.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  yosmera::ControllerHost host;
  if (!host.AcquireInstanceLock()) return 0;

  if (!yosmera::ExitEventLoopOnTerminationSignals(&app)) return 1;

  yosmera::ConsolePrompter prompter;
  yosmera::ConsoleView view;
  host.Start({prompter, view, yosmera::PrintLogLine});
  const int status = app.exec();
  host.Stop();
  return status;
}
