// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Periodic and one-shot callbacks on the program's one event loop. The host calls back the handler
// it was given with the timer's id; callbacks never run concurrently with each other or with commands.

namespace yosmera {

class TimerHost {
 public:
  virtual ~TimerHost() = default;
  // (Re)arms the timer: every `periodMs` milliseconds until killed.
  virtual void Arm(int id, int periodMs) = 0;
  virtual void Kill(int id) = 0;
};

}  // namespace yosmera
