// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ScheduleFileChooser.h"

#include <QFileDialog>

#include "common/UiText.h"
#include "ui/WindowModal.h"

namespace yosmera {
namespace {

// Schedule files end in .CSV; on Linux the case of the ending varies, so both are offered.
const QString kScheduleFilter = QString::fromUtf8(UiText("スケジュール File (*.CSV *.csv)"));
const QString kICalendarFilter = QStringLiteral("iCalendar (*.ics)");
const QString kFilters = kScheduleFilter + QStringLiteral(";;") + kICalendarFilter + QStringLiteral(";;") +
                         QString::fromUtf8(UiText("All Files (*)"));
// The name the chooser offers at first.
const QString kInitialName = QStringLiteral("Quorel");

}  // namespace

std::optional<std::string> ChooseScheduleFile(QWidget* parent, const QString& title, ChooserPurpose purpose,
                                              const QString& folder) {
  QFileDialog chooser(parent, title, QString(), kFilters);
  chooser.setDirectory(folder);
  chooser.selectFile(kInitialName);
  // Qt's own chooser, so that it looks and reads the same on every desktop.
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  if (purpose == ChooserPurpose::Save) {
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setDefaultSuffix(QStringLiteral("CSV"));
    chooser.setOption(QFileDialog::DontConfirmOverwrite);
    // A name typed without an ending gets the ending of the chosen kind.
    QObject::connect(&chooser, &QFileDialog::filterSelected, &chooser, [&chooser](const QString& filter) {
      chooser.setDefaultSuffix(filter == kICalendarFilter ? QStringLiteral("ics") : QStringLiteral("CSV"));
    });
  } else {
    chooser.setFileMode(QFileDialog::ExistingFile);
  }
  if (RunWindowModal(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return std::nullopt;
  return chooser.selectedFiles().first().toStdString();
}

}  // namespace yosmera
