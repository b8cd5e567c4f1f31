// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StandardKeys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace yosmera {

// Creates the shortcuts as children of the given window, so they live as long as it does. The
// program keys use the application-wide context and fire from any of the program's windows. Each
// close key works in its own window and calls close().
void AddProgramKeys(QWidget& mainWindow, const std::function<void()>& help, const std::function<void()>& exit) {
  auto* helpKey = new QShortcut(QKeySequence::HelpContents, &mainWindow, help);
  helpKey->setContext(Qt::ApplicationShortcut);
  auto* exitKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &mainWindow, exit);
  exitKey->setContext(Qt::ApplicationShortcut);
}

void AddCloseKeys(QWidget& window) {
  for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
    new QShortcut(key, &window, &window, &QWidget::close);
  }
}

}  // namespace yosmera
