// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SettingsChoosers.h"

#include <QFileDialog>

#include "ui/ScheduleFileChooser.h"

namespace yosmera {

// The qualification reaches the free function, which the member of the same name would otherwise
// hide. The empty title keeps the chooser's own.
std::optional<std::string> QtSettingsChoosers::ChooseScheduleFile(QWidget* parent, const std::string& folder) {
  return yosmera::ChooseScheduleFile(parent, QString(), ChooserPurpose::Open, QString::fromStdString(folder));
}

std::optional<std::string> QtSettingsChoosers::ChooseFolder(QWidget* parent, const std::string& title,
                                                            const std::string& start) {
  const QString folder =
      QFileDialog::getExistingDirectory(parent, QString::fromStdString(title), QString::fromStdString(start));
  // Qt returns an empty string when the folder chooser is cancelled.
  if (folder.isEmpty()) return std::nullopt;
  return folder.toStdString();
}

}  // namespace yosmera
