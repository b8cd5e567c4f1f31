// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys a desktop user expects: F1 opens the help and Ctrl+Q ends the program from any of its
// windows; Ctrl+W and Esc close the window they are pressed in.
#include <functional>

class QWidget;

namespace yosmera {

// Program-wide keys, attached to the program's main window.
void AddProgramKeys(QWidget& mainWindow, const std::function<void()>& help, const std::function<void()>& exit);
// Ctrl+W and Esc close `window`.
void AddCloseKeys(QWidget& window);

}  // namespace yosmera
