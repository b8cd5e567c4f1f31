// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "基本設定": the schedule file or calendar read automatically with a calendar server's login and
// look-ahead, the work folder, the start option, what the quick display lists, and whether the
// desktop starts the program at login. It mirrors BaseSettingsForm; the pickers fill the two path
// boxes.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "platform/Prompter.h"
#include "ui/SettingsChoosers.h"
#include "views/settings/BaseSettingsModel.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace yosmera {

class BaseSettingsDialog final : public QDialog {
 public:
  struct Services {
    Prompter& prompter;
    SettingsChoosers& choosers;
    std::function<void(const std::string&)> writeLog;
  };
  BaseSettingsDialog(QWidget* parent, const BaseSettingsForm& form, const Services& services);

  // The controls' values as they stand.
  BaseSettingsForm Form() const;

 private:
  void ChooseScheduleFile();
  void ChooseWorkFolder();
  void Confirm();

  Services services_;
  QCheckBox* pastDataCancel_;
  QCheckBox* dataAutoRead_;
  QLineEdit* scheduleFile_;
  QLineEdit* calendarUser_;
  QLineEdit* calendarPass_;
  QSpinBox* lookAheadDays_;
  QLineEdit* tempDir_;
  QCheckBox* tempFileDelete_;
  QCheckBox* startAtLogin_;
  std::array<QRadioButton*, kStartOptionCount> startOption_{};
  std::array<QRadioButton*, kQuickChoiceCount> quickChoice_{};
};

}  // namespace yosmera
