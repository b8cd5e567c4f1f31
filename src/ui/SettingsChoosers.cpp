// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SettingsChoosers.h"

#include <QFileDialog>

namespace yosmera {

std::optional<std::string> QtSettingsChoosers::ChooseScheduleFile(QWidget* parent) {
  QFileDialog chooser(parent, QString(), QStringLiteral("Quorel"),
                      QStringLiteral("スケジュール File (*.CSV);;All Files (*)"));
  chooser.setFileMode(QFileDialog::ExistingFile);
  // Qt's own chooser matches the pattern regardless of case, so "plan.csv" is offered beside
  // "PLAN.CSV"; a desktop's native chooser may not, so Qt's own is used.
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return std::nullopt;
  return chooser.selectedFiles().first().toStdString();
}

std::optional<std::string> QtSettingsChoosers::ChooseFolder(QWidget* parent, const std::string& title,
                                                            const std::string& start) {
  const QString folder =
      QFileDialog::getExistingDirectory(parent, QString::fromStdString(title), QString::fromStdString(start));
  if (folder.isEmpty()) return std::nullopt;
  return folder.toStdString();
}

}  // namespace yosmera
