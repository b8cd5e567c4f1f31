// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed-pitch font of every text view: a full-width character is exactly two half-width ones
// wide, so the columns of the schedule texts line up.
#include <QFont>

namespace yosmera {

QFont FixedPitchFont(int pointSize);

}  // namespace yosmera
