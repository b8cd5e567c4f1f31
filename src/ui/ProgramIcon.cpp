// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>

namespace yosmera {
namespace {

// The tray stops at 64 px. Each size listed here needs both a stopped bitmap and a failure-emblem
// bitmap.
constexpr int kTraySizes[] = {16, 22, 24, 32, 48, 64};

}  // namespace

// Each file is registered for its own size, and QIcon picks the nearest one when it draws.
QIcon ProgramIcon() {
  // Bitmaps, so the icon shows without an SVG image plugin.
  QIcon icon;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/yosmera/yosmera-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

QIcon TrayStateIcon(bool running, bool failed) {
  QIcon icon;
  for (const int size : kTraySizes) {
    QPixmap pixmap(running ? QStringLiteral(":/yosmera/yosmera-%1.png").arg(size)
                           : QStringLiteral(":/yosmera/tray/yosmera-stopped-%1.png").arg(size));
    if (failed) {
      // The painter ends when the block closes, before addPixmap takes the finished bitmap.
      QPainter painter(&pixmap);
      painter.drawPixmap(0, 0, QPixmap(QStringLiteral(":/yosmera/tray/emblem-failed-%1.png").arg(size)));
    }
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace yosmera
