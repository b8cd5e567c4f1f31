// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop program's windows with the desktop services they use: Qt's message boxes and
// choosers, the user's autostart entry, the desktop's URL handler and notification service. Built once by the program;
// together with the controller's host this is where every service of the program is made.
#include <functional>
#include <string>

#include "platform/linux/DesktopClipboard.h"
#include "platform/linux/DesktopUrlOpener.h"
#include "platform/linux/FreedesktopNotifier.h"
#include "platform/linux/XdgAutostartEntry.h"
#include "ui/DesktopFrontEnd.h"
#include "ui/QtPrompter.h"
#include "ui/SettingsChoosers.h"

namespace yosmera {

class DesktopWindows {
 public:
  // `store` keeps the windows' places; `helpPage` is the program's help page; `exit` ends the
  // program through its shutdown.
  DesktopWindows(SettingsStore& store, std::string helpPage, std::function<void()> exit);

  Prompter& prompter() { return prompter_; }
  DesktopFrontEnd& frontEnd() { return frontEnd_; }

 private:
  QtPrompter prompter_;
  QtSettingsChoosers choosers_;
  XdgAutostartEntry loginStart_;
  DesktopUrlOpener urlOpener_;
  DesktopClipboard clipboard_;
  FreedesktopNotifier notifier_;
  DesktopFrontEnd frontEnd_;
};

}  // namespace yosmera
