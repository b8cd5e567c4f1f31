// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SimulatorDialog.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "common/UiText.h"
#include "ui/FixedPitchFont.h"
#include "ui/WindowModal.h"

namespace yosmera {
namespace {

// The years the calendar converts.
const QDate kFirstDate(1900, 1, 1);
// Builds the notification test window: a row with two date pickers and the simulated hour, a
// read-only fixed-pitch log, and a row with the power switch, OK, STOP and Cancel. The session
// owns the simulator; OK begins it over the chosen dates and starts the timer, and each timeout
// advances it one tick. STOP, Cancel and the simulation's own end stop the timer. Each handler
// then calls ShowTexts, which takes the session's pending log change and appends only the new
// text.
const QDate kLastDate(2099, 12, 31);

// The picker is owned by `parent`, shows the popup calendar and accepts only dates between the two
// bounds above.
QDateEdit* DatePicker(const QDate& date, const QString& name, QWidget* parent) {
  auto* picker = new QDateEdit(date, parent);
  picker->setObjectName(name);
  picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
  picker->setDateRange(kFirstDate, kLastDate);
  picker->setCalendarPopup(true);
  return picker;
}

// The QDate parts go across unchanged: month 1 to 12, day 1 to 31.
CalendarDate DateOf(const QDateEdit* picker) {
  const QDate date = picker->date();
  return CalendarDate{date.year(), date.month(), date.day()};
}

// Object names let each control be found by name.
QPushButton* Button(const QString& text, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

// session_ is built in the initializer list, before BuildButtonRow runs, because that method reads
// the power caption from it.
SimulatorDialog::SimulatorDialog(QWidget* parent, const ScheduleTable& table, const Settings& settings,
                                 Prompter& prompter, const LocalTime& today)
    : QDialog(parent), session_(table, settings, prompter) {
  setWindowTitle(QString::fromUtf8(kSimulatorTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(BuildDateRow(today));

  log_ = new QPlainTextEdit(this);
  log_->setObjectName(QStringLiteral("log"));
  log_->setReadOnly(true);
  log_->setFont(FixedPitchFont(9));
  log_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The log only grows by appends; an undo history of them would grow with it for nothing.
  log_->setUndoRedoEnabled(false);
  layout->addWidget(log_, 1);
  layout->addLayout(BuildButtonRow());

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("simulationTimer"));
  timer_->setInterval(kSimulationTickMs);
  connect(timer_, &QTimer::timeout, this, &SimulatorDialog::OnSimulationTimer);

  // Room for a reminder line over the hourly limit with a subject of about 25 full-width
  // characters (some 130 half-width columns), and a screenful of lines.
  const QFontMetrics metrics(log_->font());
  // Example: if '0' is 7 px wide and the line spacing is 15 px, the dialog opens at 938 by 585
  // pixels.
  resize(metrics.horizontalAdvance(QLatin1Char('0')) * 134, metrics.lineSpacing() * 39);
}

QLayout* SimulatorDialog::BuildDateRow(const LocalTime& today) {
  // LocalTime counts the year from 1900 and the month from 0, hence the two shifts.
  const QDate date(today.year + 1900, today.month + 1, today.monthDay);
  startDate_ = DatePicker(date, QStringLiteral("startDate"), this);
  endDate_ = DatePicker(date, QStringLiteral("endDate"), this);
  auto* startLabel = new QLabel(QString::fromUtf8(UiText("テスト開始(&S)")), this);
  startLabel->setBuddy(startDate_);
  auto* endLabel = new QLabel(QString::fromUtf8(UiText("テスト終了(&E)")), this);
  endLabel->setBuddy(endDate_);
  hourText_ = new QLabel(this);
  hourText_->setObjectName(QStringLiteral("hourText"));

  auto* row = new QHBoxLayout;
  row->addWidget(startLabel);
  row->addWidget(startDate_);
  row->addSpacing(16);
  row->addWidget(endLabel);
  row->addWidget(endDate_);
  row->addStretch(1);
  row->addWidget(new QLabel(QString::fromUtf8(UiText("テスト日時：")), this));
  row->addWidget(hourText_);
  return row;
}

QLayout* SimulatorDialog::BuildButtonRow() {
  powerSwitch_ =
      Button(QString::fromUtf8(session_.Simulator().PowerButtonCaption()), QStringLiteral("powerSwitch"), this);
  auto* ok = Button(QString::fromUtf8(UiText("OK")), QStringLiteral("okButton"), this);
  // As the default button, OK is the one that Enter presses in the dialog.
  ok->setDefault(true);
  auto* stop = Button(QStringLiteral("STOP"), QStringLiteral("stopButton"), this);
  auto* cancel = Button(QString::fromUtf8(UiText("キャンセル")), QStringLiteral("cancelButton"), this);
  connect(powerSwitch_, &QPushButton::clicked, this, &SimulatorDialog::OnPowerSwitch);
  connect(ok, &QPushButton::clicked, this, &SimulatorDialog::OnOk);
  connect(stop, &QPushButton::clicked, this, &SimulatorDialog::OnStop);
  connect(cancel, &QPushButton::clicked, this, &SimulatorDialog::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(powerSwitch_);
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(stop);
  row->addWidget(cancel);
  return row;
}

void SimulatorDialog::OnSimulationTimer() {
  const TickResult tick = session_.Simulator().Tick();
  const bool ended = !session_.Simulator().IsRunning();
  // Stopping here keeps the timer from ticking a simulator that no longer runs.
  if (ended) timer_->stop();
  // The end of a run is shown as well: the lines of its last day may lie below the view.
  if (tick.textsChanged) ShowTexts(tick.scrollToEnd || ended);
}

void SimulatorDialog::reject() {
  // The timer stops first, so no tick reaches the session while the dialog closes.
  timer_->stop();
  QDialog::reject();
}

void SimulatorDialog::OnOk() {
  // When Begin refuses the dates, the timer and the log stay as they were.
  if (!session_.Begin(DateOf(startDate_), DateOf(endDate_))) return;
  timer_->start();  // a running simulation starts again from the new start date
  ShowTexts(false);
}

void SimulatorDialog::OnStop() {
  timer_->stop();
  session_.Simulator().Stop();
  // STOP always scrolls to the end, so the last lines of the stopped run are in view.
  ShowTexts(true);
}

void SimulatorDialog::OnPowerSwitch() {
  session_.Simulator().TogglePower();
  // The caption is read back after the toggle, so the button shows the simulator's new state.
  powerSwitch_->setText(QString::fromUtf8(session_.Simulator().PowerButtonCaption()));
  ShowTexts(false);
}

void SimulatorDialog::ShowTexts(bool scrollToEnd) {
  const LogUpdate update = session_.TakeLogUpdate();
  // A restart clears the old run's lines before the new ones are added.
  if (update.restart) log_->clear();
  if (!update.added.empty()) {
    // A separate cursor at the end inserts the text exactly as given, with its own line ends,
    // instead of starting a new paragraph.
    QTextCursor end(log_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromUtf8(update.added.data(), static_cast<qsizetype>(update.added.size())));
  }
  hourText_->setText(QString::fromStdString(session_.Simulator().HourText()));
  if (scrollToEnd) log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
}

void RunSimulatorDialog(QWidget* parent, const ScheduleTable& table, const Settings& settings, Prompter& prompter,
                        const LocalTime& today) {
  // The dialog lives on the stack, so it and its session end when the modal run returns; the
  // result code is not used.
  SimulatorDialog dialog(parent, table, settings, prompter, today);
  RunWindowModal(dialog);
}

}  // namespace yosmera
