// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The core's colours as Qt draws them.
#include <QColor>

#include "views/StatusColours.h"

namespace yosmera {

inline QColor ToQColor(const Rgb& rgb) { return QColor(rgb.Red, rgb.Green, rgb.Blue); }

}  // namespace yosmera
