// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/RecipientDialog.h"
#include "ui/ScheduleFileChooser.h"

namespace yosmera {
namespace {

const QString kBoxTitle = QStringLiteral("Yosmera");

}  // namespace

QWidget* QtPrompter::Parent() const {
  // Over the dialog the user works in, if one is open.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return parent_ && parent_->isVisible() ? parent_.data() : nullptr;
}

void QtPrompter::ShowMessage(const std::string& text) {
  QMessageBox::information(Parent(), kBoxTitle, QString::fromStdString(text));
}

bool QtPrompter::AskOkCancel(const std::string& text) {
  return QMessageBox::question(Parent(), kBoxTitle, QString::fromStdString(text), QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Ok) == QMessageBox::Ok;
}

std::optional<std::string> QtPrompter::ChooseFileToOpen(const std::string& title) {
  return ChooseScheduleFile(Parent(), QString::fromStdString(title), ChooserPurpose::Open);
}

std::optional<std::string> QtPrompter::ChooseFileToSave() {
  return ChooseScheduleFile(Parent(), QString(), ChooserPurpose::Save);
}

bool QtPrompter::ConfirmRecipient(const std::string& title, std::string& recipient) {
  RecipientDialog dialog(Parent(), QString::fromStdString(title), QString::fromStdString(recipient));
  if (dialog.exec() != QDialog::Accepted) return false;
  recipient = dialog.Recipient().toStdString();
  return true;
}

}  // namespace yosmera
