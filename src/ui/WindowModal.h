// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every dialog of the program waits modal to its own window only: the notification-area icon, its
// menu and the program's other windows stay usable while a dialog is open.
class QDialog;

namespace yosmera {

// QDialog::exec(), modal to the dialog's parent window.
int RunWindowModal(QDialog& dialog);

}  // namespace yosmera
