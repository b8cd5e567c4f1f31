// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop windows over a controller with fake services, built as the program builds them.
#include <memory>
#include <string>

#include "DesktopFakes.h"
#include "controller/Controller.h"
#include "support/ControllerFakes.h"
#include "support/FakeClock.h"
#include "support/FakeProcessLauncher.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"
#include "ui/DesktopFrontEnd.h"

namespace yosmera::test {

class FrontEndHarness {
 public:
  FrontEndHarness();

  // Builds the windows and the controller on the settings in the store and initialises it.
  void Start();
  // Lets `seconds` pass one second at a time, firing the timers that fall due.
  void Run(int seconds);

  TempFolder work;
  FakeClock clock{2026, 12, 14, 8, 0, 0};  // a Monday
  MemorySettingsStore store;
  FakeTimerHost timers;
  FakePrompter prompter;
  FakeProcessLauncher launcher;
  FakeChoosers choosers;
  FakeStartAtLogin loginStart;
  RecordingOpener urls;
  RecordingClipboard clipboard;
  RecordingNotifier notifier;
  int exits = 0;  // how often the windows ended the program
  std::unique_ptr<ControllerState> state;
  std::unique_ptr<DesktopFrontEnd> frontEnd;
  std::unique_ptr<Controller> controller;
};

}  // namespace yosmera::test
