// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrontEndHarness.h"

namespace yosmera::test {

// Every start takes the test's own folder as TempDir, so the program's work files go there.
FrontEndHarness::FrontEndHarness() { store.WriteText(kBaseSection, "TempDir", work.Path()); }

void FrontEndHarness::Start() {
  // The controller goes first because it holds a reference to *frontEnd; freeing the front end
  // first would leave the controller pointing at destroyed windows.
  controller.reset();
  frontEnd.reset();
  // Each start gets a fresh state, so only the store carries over from an earlier start.
  state = std::make_unique<ControllerState>(clock, store, work.Path());
  frontEnd =
      std::make_unique<DesktopFrontEnd>(DesktopServices{prompter, choosers, loginStart, urls, clipboard, notifier,
                                                        store, work.File("help.html"), [this] { ++exits; }});
  controller = std::make_unique<Controller>(ControllerServices{clock, store, timers, prompter, *frontEnd, launcher,
                                                               "/opt/yosmera/yosmera-mailscript"},
                                            *state);
  // The windows are attached before Initialise, so they are wired to the controller before it
  // first runs.
  frontEnd->Attach(*controller);
  controller->Initialise();
}

void FrontEndHarness::Run(int seconds) {
  for (int i = 0; i < seconds; ++i) {
    clock.AdvanceSeconds(1);
    // Each second moves the clock on, then fires every timer that falls due within those 1000 ms.
    for (const TimerId id : timers.Elapse(1000)) controller->OnTimer(id);
  }
}

}  // namespace yosmera::test
