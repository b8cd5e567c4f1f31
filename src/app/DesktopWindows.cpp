// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesktopWindows.h"

#include <QGuiApplication>

namespace yosmera {

// `frontEnd_` is declared last, so every service it takes by reference is built before it; the
// login entry gets the user's autostart path and this executable's path.
DesktopWindows::DesktopWindows(SettingsStore& store, std::string helpPage, std::function<void()> exit)
    : loginStart_(XdgAutostartEntry::UserEntryPath(), QGuiApplication::applicationFilePath().toStdString()),
      notifier_(QGuiApplication::desktopFileName()),
      frontEnd_({prompter_, choosers_, loginStart_, urlOpener_, clipboard_, notifier_, store, std::move(helpPage),
                 std::move(exit)}) {
  // The prompter's dialogs get the main window as parent, which exists only once `frontEnd_` is
  // built.
  prompter_.SetParent(&frontEnd_.Main());
}

}  // namespace yosmera
