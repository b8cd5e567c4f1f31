// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Clock.h"

namespace yosmera {

// The system clock in the user's local time zone.
class SystemClock final : public Clock {
 public:
  LocalTime Now() const override;
};

}  // namespace yosmera
