// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/QtTimerHost.h"

namespace yosmera {

// Each id gets one QTimer, made and connected on first use; QTimer::start on a running timer
// restarts it with the new period.
void QtTimerHost::Arm(TimerId id, int periodMs) {
  auto& timer = timers_[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this, id] { onTimer_(id); });
  }
  timer->start(periodMs);
}

void QtTimerHost::Kill(TimerId id) {
  const auto found = timers_.find(id);
  // An unknown id is ignored, and a stopped timer stays in the map for the next Arm of that id.
  if (found != timers_.end()) found->second->stop();
}

}  // namespace yosmera
