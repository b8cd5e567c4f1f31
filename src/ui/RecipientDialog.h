// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The confirmation of a summary mail: the period's title as the question, and the recipient list
// the user may edit for this mail.
#include <QDialog>

class QLineEdit;

namespace yosmera {

class RecipientDialog : public QDialog {
 public:
  RecipientDialog(QWidget* parent, const QString& title, const QString& recipient);
  QString Recipient() const;

 private:
  QLineEdit* recipient_;
};

}  // namespace yosmera
