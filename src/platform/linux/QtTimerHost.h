// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "platform/TimerHost.h"

namespace yosmera {

// Timers as QTimers of the application's event loop.
class QtTimerHost final : public TimerHost {
 public:
  explicit QtTimerHost(std::function<void(TimerId id)> onTimer) : onTimer_(std::move(onTimer)) {}

  void Arm(TimerId id, int periodMs) override;
  void Kill(TimerId id) override;

 private:
  std::function<void(TimerId)> onTimer_;
  std::map<TimerId, std::unique_ptr<QTimer>> timers_;
};

}  // namespace yosmera
