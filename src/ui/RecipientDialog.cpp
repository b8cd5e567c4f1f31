// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecipientDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/UiText.h"

namespace yosmera {

// The caller's title becomes a word-wrapped question label above an edit prefilled with the
// recipient list. OK and Cancel simply accept and reject, with no check.
RecipientDialog::RecipientDialog(QWidget* parent, const QString& title, const QString& recipient) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(UiText("一括通知確認")));
  auto* layout = new QVBoxLayout(this);
  auto* question = new QLabel(title, this);
  question->setWordWrap(true);
  layout->addWidget(question);
  auto* label = new QLabel(QString::fromUtf8(UiText("送信(To)アドレス(&T)")), this);
  recipient_ = new QLineEdit(recipient, this);
  label->setBuddy(recipient_);
  layout->addWidget(label);
  layout->addWidget(recipient_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(UiText("キャンセル")));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // The width is fixed at 520 px, and the height follows the size hint of the laid-out contents.
  resize(520, sizeHint().height());
}

// Read after the dialog returns Accepted; this is the text as the user left it.
QString RecipientDialog::Recipient() const { return recipient_->text(); }

}  // namespace yosmera
