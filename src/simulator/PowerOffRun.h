// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a simulation to its end with the simulated power switched off during given ranges, as if
// the user worked the power switch at those minutes.
#include <vector>

#include "platform/Clock.h"
#include "schedule/Calendar.h"
#include "simulator/NotificationSimulator.h"

namespace yosmera {

// The power is off from `from` up to, not including, `to` (seconds are ignored).
struct PowerOffRange {
  LocalTime from;
  LocalTime to;
};

// Before each simulated minute the switch is set to what the ranges say for that minute; each
// change writes its line to the log. Outside every range the power is on.
void RunToEndWithPowerOff(NotificationSimulator& simulator, const Calendar& calendar,
                          const std::vector<PowerOffRange>& ranges);

}  // namespace yosmera
