// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three settings dialogs as the main window opens them. Each launcher copies the current
// settings into its dialog and runs it modally; on OK it copies the values back and has the
// controller store them: the base settings the base section, the mail settings the mail section
// and the notification settings both. Cancel, Escape and the close box store nothing. The base
// settings also switch the start at login.
#include <functional>
#include <string>

#include "controller/Controller.h"
#include "platform/Prompter.h"
#include "platform/StartAtLogin.h"
#include "ui/SettingsChoosers.h"

class QWidget;

namespace yosmera {

class SettingsDialogs {
 public:
  struct Services {
    Prompter& prompter;
    SettingsChoosers& choosers;
    StartAtLogin& loginStart;
  };
  explicit SettingsDialogs(const Services& services) : services_(services) {}

  void OpenBaseSettings(Controller& controller, QWidget* parent);
  void OpenMailSettings(Controller& controller, QWidget* parent);
  void OpenNoticeSettings(Controller& controller, QWidget* parent);

 private:
  // Stores the edited settings; a store that refuses them is told to the user.
  void Save(Controller& controller, SettingsSections sections, const Settings& edited);
  // What a dialog writes into the event log.
  static std::function<void(const std::string&)> LogTo(Controller& controller);

  Services services_;
};

}  // namespace yosmera
