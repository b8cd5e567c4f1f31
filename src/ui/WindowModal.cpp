// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowModal.h"

#include <QDialog>

namespace yosmera {

// Sets window modality before exec(), so only the parent window is blocked; returns exec()'s
// result.
int RunWindowModal(QDialog& dialog) {
  dialog.setWindowModality(Qt::WindowModal);
  return dialog.exec();
}

}  // namespace yosmera
