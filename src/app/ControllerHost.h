#pragma once
// Runs the controller on the Qt event loop with the Linux implementations of every service: the
// single-instance lock, the settings file, the system clock, QTimers, the process launcher for the
// mail script host, and the local socket of the external update message. The windowed program and
// the headless runner differ only in the view and the prompter they hand in.
#include <QString>
#include <memory>

#include "controller/Controller.h"
#include "platform/linux/FileLock.h"
#include "platform/linux/IniSettingsStore.h"
#include "platform/linux/LocalSocketUpdate.h"
#include "platform/linux/PosixProcessLauncher.h"
#include "platform/linux/QtTimerHost.h"
#include "platform/linux/SystemClock.h"

namespace yosmera {

// The settings of every Yosmera program and tool live under this application name.
inline constexpr const char* kProgramName = "yosmera";

class ControllerHost {
 public:
  ControllerHost();
  ~ControllerHost();

  // Takes the single-instance lock; false when another copy runs (this copy then ends silently).
  bool AcquireInstanceLock();
  // Builds the controller, initialises it and starts listening for update messages. `echo`, when
  // given, receives every log line as it is written. `startAtOnce` starts notification when the
  // splash ends, whatever the start option.
  void Start(Prompter& prompter, ControllerView& view, std::function<void(const std::string&)> echo = nullptr,
             bool startAtOnce = false);
  // The shutdown sequence; also run by the destructor if not yet run.
  void Stop();

  Controller& controller() { return *controller_; }

 private:
  FileLock lock_;
  SystemClock clock_;
  IniSettingsStore store_;
  PosixProcessLauncher launcher_;
  std::unique_ptr<QtTimerHost> timers_;
  std::unique_ptr<LocalSocketUpdateListener> updates_;
  std::unique_ptr<AppContext> context_;
  std::unique_ptr<Controller> controller_;
  bool stopped_ = false;
};

}  // namespace yosmera
