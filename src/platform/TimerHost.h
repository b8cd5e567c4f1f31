// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controller's timers on the program's one event loop. The host calls back the handler it was
// given with the timer's id. A callback never runs inside another callback, but it may run inside a
// command that waits for the user (a question, a chooser, a dialog) or for the desktop (the
// keyring): those waits keep the event loop running, so the program goes on working while a box
// is open. See Controller.h for the rule that makes that safe.

namespace yosmera {

enum class TimerId {
  Start,     // once, 3 s after the start: ends the splash and applies the start option
  Run,       // while notification runs: once in each ten-second slot
  MailPoll,  // every 2 s while a mail is under way: watches the mail channels
};

class TimerHost {
 public:
  virtual ~TimerHost() = default;
  // (Re)arms the timer: every `periodMs` milliseconds until killed.
  virtual void Arm(TimerId id, int periodMs) = 0;
  virtual void Kill(TimerId id) = 0;
};

}  // namespace yosmera
