// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/FirstSteps.h"

namespace yosmera {

// Needed when no sender address is set, or when there are no appointments and the schedule file is
// unreadable.
bool FirstStepsNeeded(const Settings& settings, std::int32_t appointmentCount, bool scheduleFileReadable) {
  return settings.mail.FromAddress.empty() || (appointmentCount == 0 && !scheduleFileReadable);
}

}  // namespace yosmera
