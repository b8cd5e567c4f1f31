// yosmera: the desktop program. A second start shows the running copy's main window and ends.
#include <QApplication>
#include <cstdio>

#include "app/ControllerHost.h"
#include "app/TerminationSignals.h"
#include "ui/DesktopFrontEnd.h"
#include "ui/ProgramIcon.h"
#include "ui/QtPrompter.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(yosmera::kProgramName));
  QApplication::setWindowIcon(yosmera::ProgramIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.yosmera.Yosmera"));
  // The program lives in the notification area: closing its last window does not end it.
  QApplication::setQuitOnLastWindowClosed(false);

  yosmera::ControllerHost host;
  if (!host.AcquireInstanceLock()) {
    if (yosmera::ControllerHost::AskRunningCopyToShow()) return 0;
    std::fprintf(stderr, "Yosmera は既に起動していますが、応答がありません。\n");
    return 1;
  }
  yosmera::QtPrompter prompter;
  const std::string helpPage = (QCoreApplication::applicationDirPath() + QStringLiteral("/../share/yosmera/yosmera.html"))
                                   .toStdString();
  // exit(), not quit(): quit() first asks every window to close, and the main window only hides.
  yosmera::DesktopFrontEnd frontEnd(prompter, helpPage, [] { QCoreApplication::exit(0); });
  if (!yosmera::ExitEventLoopOnTerminationSignals(&app)) return 1;
  prompter.SetParent(&frontEnd.Main());
  host.Start({prompter, frontEnd, nullptr, false, [&frontEnd] { frontEnd.ShowMainWindow(); },
              [&frontEnd](yosmera::Controller& controller) { frontEnd.Attach(controller); }});
  const int status = QApplication::exec();
  host.Stop();
  return status;
}
