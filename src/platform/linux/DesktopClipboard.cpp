// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/DesktopClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace yosmera {

// Reads the bytes as UTF-8 into a QString and replaces the clipboard's current text.
void DesktopClipboard::SetText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace yosmera
