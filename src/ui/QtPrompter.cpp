// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/RecipientDialog.h"
#include "ui/ScheduleFileChooser.h"
#include "ui/WindowModal.h"

namespace yosmera {
namespace {

// The one title every message box here uses.
const QString kBoxTitle = QStringLiteral("Yosmera");

}  // namespace

// parent_ is a QPointer, so it reads null once the widget is deleted. A hidden parent also gives
// nullptr, and the dialog then opens on its own.
QWidget* QtPrompter::Parent() const {
  // Over the dialog the user works in, if one is open.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return parent_ && parent_->isVisible() ? parent_.data() : nullptr;
}

void QtPrompter::ShowMessage(const std::string& text) {
  // Only Ok is offered, so the result is ignored.
  QMessageBox box(QMessageBox::Information, kBoxTitle, QString::fromStdString(text), QMessageBox::Ok, Parent());
  RunWindowModal(box);
}

bool QtPrompter::AskOkCancel(const std::string& text) {
  QMessageBox box(QMessageBox::Question, kBoxTitle, QString::fromStdString(text), QMessageBox::Ok | QMessageBox::Cancel,
                  Parent());
  box.setDefaultButton(QMessageBox::Ok);
  // Enter picks Ok. Escape or the close box gives Cancel, and anything but Ok counts as false.
  return RunWindowModal(box) == QMessageBox::Ok;
}

std::optional<std::string> QtPrompter::ChooseFileToOpen(const std::string& title, const std::string& folder) {
  return ChooseScheduleFile(Parent(), QString::fromStdString(title), ChooserPurpose::Open,
                            QString::fromStdString(folder));
}

std::optional<std::string> QtPrompter::ChooseFileToSave(const std::string& folder) {
  // The empty title keeps the chooser's own.
  return ChooseScheduleFile(Parent(), QString(), ChooserPurpose::Save, QString::fromStdString(folder));
}

bool QtPrompter::ConfirmRecipient(const std::string& title, std::string& recipient) {
  RecipientDialog dialog(Parent(), QString::fromStdString(title), QString::fromStdString(recipient));
  // On cancel `recipient` stays as it was. It is overwritten only after acceptance.
  if (RunWindowModal(dialog) != QDialog::Accepted) return false;
  recipient = dialog.Recipient().toStdString();
  return true;
}

}  // namespace yosmera
