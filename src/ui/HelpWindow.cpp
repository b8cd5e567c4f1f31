// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HelpWindow.h"

#include <QUrl>

#include "common/UiText.h"

namespace yosmera {

// Qt::Window makes the browser a top-level window of its own, and links outside the page open on
// the desktop instead.
HelpWindow::HelpWindow() {
  setWindowFlag(Qt::Window);
  setWindowTitle(QString::fromUtf8(UiText("Yosmera - ヘルプ")));
  setOpenExternalLinks(true);
  resize(760, 600);
}

void HelpWindow::ShowPage(const QString& path) {
  setSource(QUrl::fromLocalFile(path));
  show();
  raise();
  activateWindow();
}

}  // namespace yosmera
