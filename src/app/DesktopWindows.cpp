// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesktopWindows.h"

#include <QCoreApplication>

namespace yosmera {

DesktopWindows::DesktopWindows(SettingsStore& store, std::string helpPage, std::function<void()> exit)
    : loginStart_(XdgAutostartEntry::UserEntryPath(), QCoreApplication::applicationFilePath().toStdString()),
      frontEnd_({prompter_, choosers_, loginStart_, urlOpener_, store, std::move(helpPage), std::move(exit)}) {
  prompter_.SetParent(&frontEnd_.Main());
}

}  // namespace yosmera
