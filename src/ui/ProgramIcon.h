// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's icon in every size the theme ships, for windows, the About box and the tray, and
// the notification area's icon for each state.
#include <QIcon>

namespace yosmera {

QIcon ProgramIcon();

// Running: the program's icon; stopped: the same in greys; with `failed`, a red mark over it. Each
// size is drawn from its own bitmap, so a 2× screen gets the double size, not a blown-up one.
QIcon TrayStateIcon(bool running, bool failed);

}  // namespace yosmera
