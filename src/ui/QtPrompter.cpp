// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "ui/RecipientDialog.h"

namespace yosmera {
namespace {

const QString kBoxTitle = QStringLiteral("Yosmera");
// Schedule files end in .CSV; on Linux the case of the ending varies, so both are offered.
const QString kScheduleFilter = QStringLiteral("スケジュール File (*.CSV *.csv);;All Files (*)");
const QString kInitialName = QStringLiteral("Quorel");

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
  const QString path =
      QFileDialog::getOpenFileName(Parent(), QString::fromStdString(title), kInitialName, kScheduleFilter);
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> QtPrompter::ChooseFileToSave() {
  QFileDialog chooser(Parent(), QString(), kInitialName, kScheduleFilter);
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an ending gets the schedule file's.
  chooser.setDefaultSuffix(QStringLiteral("CSV"));
  chooser.setOption(QFileDialog::DontConfirmOverwrite);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return std::nullopt;
  return chooser.selectedFiles().first().toStdString();
}

bool QtPrompter::ConfirmRecipient(const std::string& title, std::string& recipient) {
  RecipientDialog dialog(Parent(), QString::fromStdString(title), QString::fromStdString(recipient));
  if (dialog.exec() != QDialog::Accepted) return false;
  recipient = dialog.Recipient().toStdString();
  return true;
}

}  // namespace yosmera
