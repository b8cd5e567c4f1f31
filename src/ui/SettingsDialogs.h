// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three settings dialogs as the main window opens them. Each launcher copies the current
// settings into its dialog and runs it modally; on OK it copies the values back and has the
// controller store them: the base settings with the section mask 1, the mail settings with 2 and
// the notification settings with 3. Cancel, Escape and the close box store nothing. The base
// settings also switch the start at login.
#include <functional>
#include <string>

#include "controller/Controller.h"
#include "platform/Prompter.h"
#include "platform/StartAtLogin.h"
#include "platform/linux/PosixProcessLauncher.h"
#include "platform/linux/SystemClock.h"
#include "platform/linux/XdgAutostartEntry.h"
#include "ui/EventLoopProcessLauncher.h"
#include "ui/SettingsChoosers.h"

class QWidget;

namespace yosmera {

class SettingsDialogs {
 public:
  struct Services {
    Prompter& prompter;
    SettingsChoosers& choosers;
    ProcessLauncher& testMailLauncher;  // runs the controller's script host for the test mail
    const Clock& clock;
    StartAtLogin& loginStart;
  };
  explicit SettingsDialogs(const Services& services) : services_(services) {}

  void OpenBaseSettings(Controller& controller, QWidget* parent);
  void OpenMailSettings(Controller& controller, QWidget* parent);
  void OpenNoticeSettings(Controller& controller, QWidget* parent);

 private:
  // Stores the edited settings; a store that refuses them is told to the user.
  void Save(Controller& controller, int sectionMask, const Settings& edited);
  // What a dialog writes into the event log.
  static std::function<void(const std::string&)> LogTo(Controller& controller);

  Services services_;
};

// The launchers with the desktop's own choosers, a test mail whose wait for the script host keeps
// the program running, and the user's autostart entry for this program file.
class DesktopSettingsDialogs final : public SettingsDialogs {
 public:
  explicit DesktopSettingsDialogs(Prompter& prompter);

 private:
  QtSettingsChoosers choosers_;
  PosixProcessLauncher processes_;
  EventLoopProcessLauncher launcher_{processes_};
  SystemClock clock_;
  XdgAutostartEntry loginStart_;
};

}  // namespace yosmera
