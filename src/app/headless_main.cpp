// SPDX-License-Identifier: GPL-3.0-or-later
// yosmera-headless: the notification controller without windows, for servers and tests. It runs
// until SIGTERM or SIGINT, then shuts down as the program does at exit (the send state is saved).
#include <QCoreApplication>

#include "app/ConsoleFrontEnd.h"
#include "app/ControllerHost.h"
#include "app/TerminationSignals.h"
#include "cli/HeadlessArguments.h"

// An exception that reaches main ends the program with the runtime's message, as it should.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  const yosmera::ProgramConsole console("yosmera-headless", yosmera::kHeadlessUsage);
  const auto parsed = yosmera::ParseHeadlessArguments({argv + 1, argv + argc});
  if (const std::optional<int> status = console.Settle(parsed)) return *status;
  const yosmera::HeadlessOptions& options = std::get<yosmera::HeadlessOptions>(parsed);
  console.WarnIfCp932Missing();

  QCoreApplication app(argc, argv);
  yosmera::ControllerHost host;
  switch (host.AcquireInstanceLock()) {
    case yosmera::LockResult::Acquired: break;
    case yosmera::LockResult::HeldByAnother: return 0;
    case yosmera::LockResult::CannotBeMade:
      console.Complain("多重起動防止のロックを作れません。(" + host.LockProblem() + ")");
      return 1;
  }

  if (!yosmera::ExitEventLoopOnTerminationSignals(&app)) return 1;

  yosmera::ConsolePrompter prompter;
  yosmera::ConsoleView view;
  host.Start({prompter, view, yosmera::PrintLogLine, options.startNotification});
  const int status = app.exec();
  host.Stop();
  return status;
}
