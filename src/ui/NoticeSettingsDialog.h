// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "通知方法設定": which reminders go to all appointments and to whom, the time of the daily
// processing, and the weekly and daily summaries. It mirrors NoticeSettingsForm.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "platform/Prompter.h"
#include "views/settings/NoticeSettingsModel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace yosmera {

class NoticeSettingsDialog final : public QDialog {
 public:
  struct Services {
    Prompter& prompter;
    std::function<void(const std::string&)> writeLog;
  };
  NoticeSettingsDialog(QWidget* parent, const NoticeSettingsForm& form, const Services& services);

  // The controls' values as they stand.
  NoticeSettingsForm Form() const;

 private:
  QWidget* BuildMethods();
  QWidget* BuildRecipients();
  QWidget* BuildSummaries();
  void UpdateWeeklyControls();
  void UpdateDailyControls();
  void Confirm();
  QLineEdit* Field(NoticeField field) const;

  Services services_;
  QLineEdit* subjectHed_;
  QCheckBox* sendJustTime_;
  QCheckBox* sendSchDay_;
  QCheckBox* sendDayBefore_;
  QCheckBox* sendSetDay_;
  QLineEdit* setDayCount_;
  QCheckBox* sendSetTime_;
  QLineEdit* setTimeHours_;
  QLineEdit* setTimeMinutes_;
  QLineEdit* toAddress_;
  QLineEdit* ccAddress_;
  QLineEdit* bccAddress_;
  QCheckBox* subAddSchedule_;
  QCheckBox* bodyAddSchedule_;
  QLineEdit* dailyHour_;
  QLineEdit* dailyMinute_;
  QCheckBox* sendNextWeekSchedule_;
  std::array<QRadioButton*, kWeekdayCount> weekday_{};
  QLabel* addMailToLabel_;
  QLineEdit* addMailToAddress_;
  QCheckBox* sendNowDaySchedule_;
  QLabel* daySendMailToLabel_;
  QLineEdit* daySendMailToAddress_;
};

}  // namespace yosmera
