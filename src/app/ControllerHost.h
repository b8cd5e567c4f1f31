// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the controller on the Qt event loop with the Linux implementations of every service it uses:
// the single-instance lock, the settings file, the system clock, QTimers, the process launcher for
// the mail script host, the keyring, and the local socket of the external update message. The
// windowed program and the headless runner differ only in the view and the prompter they hand in.
#include <QString>
#include <memory>

#include "common/StoredNames.h"
#include "controller/Controller.h"
#include "platform/linux/FileLock.h"
#include "platform/linux/IniSettingsStore.h"
#include "platform/linux/KeychainPasswordVault.h"
#include "platform/linux/LocalSocketUpdate.h"
#include "platform/linux/PosixProcessLauncher.h"
#include "platform/linux/QtTimerHost.h"
#include "platform/linux/SystemClock.h"

namespace yosmera {

class ControllerHost {
 public:
  ControllerHost();
  ~ControllerHost();

  // Takes the single-instance lock.
  LockResult AcquireInstanceLock();
  // Why the lock could not be made.
  const std::string& LockProblem() const { return lock_.Problem(); }
  // Asks the copy that holds the lock to show its main window; false when none answers.
  static bool AskRunningCopyToShow();
  // How a front end meets the controller.
  struct FrontEnd {
    Prompter& prompter;
    ControllerView& view;
    std::function<void(const std::string&)> echo = nullptr;  // receives every log line as written
    bool startAtOnce = false;  // start notification when the splash ends, whatever the start option
    std::function<void()> showRequested = nullptr;      // a second start asked for the main window
    std::function<void(Controller&)> attach = nullptr;  // the controller exists, not yet initialised
  };
  // Builds the controller, initialises it and starts listening for update messages.
  void Start(const FrontEnd& frontEnd);
  // The shutdown sequence; also run by the destructor if not yet run.
  void Stop();

  Controller& controller() { return *controller_; }
  // The settings file, for what the windows keep there.
  SettingsStore& store() { return store_; }

 private:
  FileLock lock_;
  SystemClock clock_;
  IniSettingsStore store_;
  PosixProcessLauncher launcher_;
  KeychainPasswordVault vault_{QString::fromLatin1(kProgramName)};
  std::unique_ptr<QtTimerHost> timers_;
  std::unique_ptr<LocalSocketUpdateListener> updates_;
  std::unique_ptr<ControllerState> state_;
  std::unique_ptr<Controller> controller_;
  bool stopped_ = false;
};

}  // namespace yosmera
