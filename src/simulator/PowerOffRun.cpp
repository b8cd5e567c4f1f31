// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/PowerOffRun.h"

#include <algorithm>

namespace yosmera {

// Each power-off range is turned into minute stamps once here, so every simulated minute costs
// only one stamp conversion and a scan of the list.
void RunToEndWithPowerOff(NotificationSimulator& simulator, const Calendar& calendar,
                          const std::vector<PowerOffRange>& ranges) {
  struct StampRange {
    MinuteStamp from;
    MinuteStamp to;
  };
  std::vector<StampRange> stamps;
  stamps.reserve(ranges.size());
  for (const PowerOffRange& range : ranges) {
    stamps.push_back({ToMinuteStamp(calendar, range.from), ToMinuteStamp(calendar, range.to)});
  }
  while (simulator.IsRunning()) {
    const MinuteStamp now = ToMinuteStamp(calendar, simulator.Now());
    // Half-open test: at r.to the power is on again unless another range covers that minute, a
    // range with from equal to to never switches, and touching or overlapping ranges act as one.
    const bool off =
        std::any_of(stamps.begin(), stamps.end(), [now](const StampRange& r) { return r.from <= now && now < r.to; });
    // The switch is toggled only when it disagrees with the ranges, so the log gets one power line
    // per change, before the step for this simulated now.
    if (off != simulator.IsPowerOff()) simulator.TogglePower();
    simulator.Step();
  }
}

}  // namespace yosmera
