// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notification test ("スケジュールデータ　テスト"): two dates, OK to replay the notification
// logic from the first to the last, STOP, the simulated power switch, and the log of what would
// have been sent. One simulated hour per timer tick; nothing is sent and nothing is written.
#include <QDialog>

#include "common/UiText.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "schedule/ScheduleTable.h"
#include "settings/Settings.h"
#include "simulator/SimulatorSession.h"

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace yosmera {

inline constexpr const char* kSimulatorTitle = UiText("スケジュールデータ　テスト");
inline constexpr int kSimulationTickMs = 200;

class SimulatorDialog : public QDialog {
 public:
  // The live table and settings outlive the dialog; both pickers start at `today`.
  SimulatorDialog(QWidget* parent, const ScheduleTable& table, const Settings& settings, Prompter& prompter,
                  const LocalTime& today);

  // The simulation timer's handler, one simulated hour; tests call it in place of waiting.
  void OnSimulationTimer();
  // Cancel, Escape and the close box: the simulation stops with the dialog.
  void reject() override;

 private:
  QLayout* BuildDateRow(const LocalTime& today);
  QLayout* BuildButtonRow();
  void OnOk();
  void OnStop();
  void OnPowerSwitch();
  // Puts the new part of the log and the hour text into the controls.
  void ShowTexts(bool scrollToEnd);

  SimulatorSession session_;
  QDateEdit* startDate_;
  QDateEdit* endDate_;
  QLabel* hourText_;
  QPlainTextEdit* log_;
  QPushButton* powerSwitch_;
  QTimer* timer_;
};

// Runs the dialog modally over `parent` and returns when it closes.
void RunSimulatorDialog(QWidget* parent, const ScheduleTable& table, const Settings& settings, Prompter& prompter,
                        const LocalTime& today);

}  // namespace yosmera
