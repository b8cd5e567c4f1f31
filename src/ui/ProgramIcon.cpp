// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ProgramIcon.h"

namespace yosmera {

QIcon ProgramIcon() {
  // Bitmaps, so the icon shows without an SVG image plugin.
  QIcon icon;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/yosmera/yosmera-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace yosmera
