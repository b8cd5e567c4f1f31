// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's icon in every size the theme ships, for windows, the About box and the tray.
#include <QIcon>

namespace yosmera {

QIcon ProgramIcon();

}  // namespace yosmera
