// SPDX-License-Identifier: GPL-3.0-or-later
// yosmera: the desktop program. A second start shows the running copy's main window and ends.
#include <QApplication>
#include <cstdlib>
#include <string_view>

#include "app/ControllerHost.h"
#include "app/DesktopWindows.h"
#include "app/TerminationSignals.h"
#include "cli/DesktopArguments.h"
#include "common/UiText.h"
#include "platform/linux/InstallPaths.h"
#include "ui/ProgramIcon.h"
#include "ui/QtTranslations.h"
#include "ui/WindowAccessibility.h"

namespace {

// Whether the toolkit has a display to open: a session's variables, or its own options.
bool NamesADisplay(int argc, char** argv) {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg == "-platform" || arg == "-display" || arg.starts_with("-platform=")) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const yosmera::ProgramConsole console("yosmera", yosmera::kDesktopUsage);
  // --help and --version are answered before anything needs a display.
  const auto early = yosmera::ParseDesktopArguments({argv + 1, argv + argc});
  if (std::holds_alternative<yosmera::InfoRequest>(early)) return *console.Settle(early);
  // Without a display the toolkit would abort before a word is said: the arguments are checked
  // here, where none of the toolkit's own options can be meant.
  if (!NamesADisplay(argc, argv)) {
    if (const std::optional<int> status = console.Settle(early)) return *status;
    console.Complain(yosmera::UiText(
        "画面が有りません。yosmera はグラフィカルセッションで動きます。画面の無い環境では yosmera-headless "
        "を使ってください。"));
    return 1;
  }

  QApplication app(argc, argv);  // takes the toolkit's own options out of argv
  if (const std::optional<int> status = console.Settle(yosmera::ParseDesktopArguments({argv + 1, argv + argc}))) {
    return *status;
  }
  console.WarnIfCp932Missing();
  yosmera::InstallQtTranslations(app);
  yosmera::InstallWindowAccessibility();
  QApplication::setApplicationName(QString::fromLatin1(yosmera::kProgramName));
  QApplication::setWindowIcon(yosmera::ProgramIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.yosmera.Yosmera"));
  // The program lives in the notification area: closing its last window does not end it.
  QApplication::setQuitOnLastWindowClosed(false);

  yosmera::ControllerHost host;
  switch (host.AcquireInstanceLock()) {
    case yosmera::LockResult::Acquired: break;
    case yosmera::LockResult::HeldByAnother:
      if (yosmera::ControllerHost::AskRunningCopyToShow()) return 0;
      console.Complain(yosmera::UiText("Yosmera は既に起動していますが、応答がありません。"));
      return 1;
    case yosmera::LockResult::CannotBeMade:
      console.Complain(yosmera::UiText("多重起動防止のロックを作れません。(") + host.LockProblem() + ")");
      return 1;
  }
  // exit(), not quit(): quit() first asks every window to close, and the main window only hides.
  yosmera::DesktopWindows windows(host.store(), yosmera::HelpPagePath(yosmera::ProgramFolder()),
                                  [] { QCoreApplication::exit(0); });
  if (!yosmera::ExitEventLoopOnTerminationSignals(&app)) return 1;
  yosmera::DesktopFrontEnd& frontEnd = windows.frontEnd();
  host.Start({windows.prompter(), frontEnd, nullptr, false, [&frontEnd] { frontEnd.ShowMainWindow(); },
              [&frontEnd](yosmera::Controller& controller) { frontEnd.Attach(controller); }});
  const int status = QApplication::exec();
  frontEnd.StoreWindowPlaces();
  host.Stop();
  return status;
}
