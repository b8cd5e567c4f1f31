// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SettingsDialogParts.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/UiText.h"

namespace yosmera {

// The parent owns the new edit.
QLineEdit* NamedEdit(QWidget* parent, const QString& name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

QCheckBox* NamedCheckBox(QWidget* parent, const QString& caption, const QString& name) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

QGridLayout* IndentedGrid() {
  auto* grid = new QGridLayout;
  // The 24 px left margin sets the controls in under a check box's caption. The other margins stay
  // zero so the rows stay tight.
  grid->setContentsMargins(24, 0, 0, 0);
  return grid;
}

QDialogButtonBox* AddOkCancelButtons(QDialog* dialog) {
  // Only `rejected` is connected. The dialog must connect `accepted` itself, or OK does nothing.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(UiText("キャンセル")));
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

// No null check is made, so every control passed must already exist.
void SetEnabled(std::initializer_list<QWidget*> controls, bool enabled) {
  for (QWidget* control : controls) control->setEnabled(enabled);
}

// Any widget takes the focus, but only a line edit also gets its text selected.
void FocusFailedField(QWidget* field) {
  field->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

}  // namespace yosmera
