// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NoticeSettingsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/UiText.h"
#include "ui/SettingsDialogParts.h"
#include "views/settings/SettingsOutcome.h"

namespace yosmera {
namespace {

// Indexed by day like weekday_ and form.weekday, so a caption, its radio button and its form flag
// all share one index.
constexpr std::array<const char*, kWeekdayCount> kWeekdayCaptions = {UiText("日曜日"), UiText("月曜日"),
                                                                     UiText("火曜日"), UiText("水曜日"),
                                                                     UiText("木曜日"), UiText("金曜日"),
                                                                     UiText("土曜日")};

// A number box a few digits wide.
QLineEdit* NumberBox(QWidget* parent, const char* name) {
  QLineEdit* edit = NamedEdit(parent, name);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

// The label belongs to `parent`, so it is deleted with it.
QLabel* Caption(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

// A row of controls packed to the left.
QHBoxLayout* Row(std::initializer_list<QWidget*> controls) {
  auto* row = new QHBoxLayout;
  for (QWidget* control : controls) row->addWidget(control);
  row->addStretch(1);
  return row;
}

// An address box under its caption, set in under the check box of the summary it belongs to.
void AddressUnderCheckBox(QWidget* parent, QBoxLayout* layout, QLabel*& caption, QLineEdit*& address,
                          const char* captionText, const char* name) {
  address = NamedEdit(parent, name);
  caption = Caption(parent, captionText);
  caption->setBuddy(address);
  QGridLayout* grid = IndentedGrid();
  grid->addWidget(caption, 0, 0);
  grid->addWidget(address, 1, 0);
  layout->addLayout(grid);
}

}  // namespace

// Order matters here: the Build* calls create the member controls. Until they run, those members
// are uninitialised pointers, so the connects and the filling from `form` must come after them.
NoticeSettingsDialog::NoticeSettingsDialog(QWidget* parent, const NoticeSettingsForm& form, const Services& services)
    : QDialog(parent), services_(services) {
  setWindowTitle(QString::fromUtf8(UiText("通知方法設定")));
  // Two column layouts with stretch 1 each share the width equally.
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  layout->addLayout(columns);

  subjectHed_ = NamedEdit(this, "subjectHed");
  auto* subjectLabel = Caption(this, UiText("件名の先頭に検索用文字を追加(&A)"));
  // The buddy makes the label's mnemonic move the focus into the edit.
  subjectLabel->setBuddy(subjectHed_);
  left->addWidget(subjectLabel);
  left->addWidget(subjectHed_);
  left->addWidget(BuildMethods());
  dailyHour_ = NumberBox(this, "dailyHour");
  dailyMinute_ = NumberBox(this, "dailyMinute");
  auto* dailyLabel = Caption(this, UiText("日次処理時刻(&D)"));
  // The mnemonic leads to the hour box, the first of the pair.
  dailyLabel->setBuddy(dailyHour_);
  left->addLayout(
      Row({dailyLabel, dailyHour_, Caption(this, UiText("時")), dailyMinute_, Caption(this, UiText("分"))}));
  left->addStretch(1);

  right->addWidget(BuildRecipients());
  subAddSchedule_ = NamedCheckBox(this, UiText("メールの件名にスケジュール日時を付加する(&S)"), "subAddSchedule");
  bodyAddSchedule_ = NamedCheckBox(this, UiText("メールの本文にスケジュール日時を付加する(&O)"), "bodyAddSchedule");
  right->addWidget(subAddSchedule_);
  right->addWidget(bodyAddSchedule_);
  right->addWidget(BuildSummaries());
  right->addStretch(1);

  // The helper wires only Cancel. OK is connected here to Confirm, so the dialog closes only once
  // the fields pass their check.
  QDialogButtonBox* buttons = AddOkCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Confirm(); });
  layout->addWidget(buttons);
  // `clicked` fires only on user toggles, not on the setChecked calls below. That is why the
  // enabled states are set by hand at the end.
  connect(sendNextWeekSchedule_, &QCheckBox::clicked, this, [this] { UpdateWeeklyControls(); });
  connect(sendNowDaySchedule_, &QCheckBox::clicked, this, [this] { UpdateDailyControls(); });

  subjectHed_->setText(ToQString(form.subjectPrefix));
  sendJustTime_->setChecked(form.sendJustTime);
  sendSchDay_->setChecked(form.sendSchDay);
  sendDayBefore_->setChecked(form.sendDayBefore);
  sendSetDay_->setChecked(form.sendSetDay);
  setDayCount_->setText(ToQString(form.setDayCount));
  sendSetTime_->setChecked(form.sendSetTime);
  setTimeHours_->setText(ToQString(form.setTimeHours));
  setTimeMinutes_->setText(ToQString(form.setTimeMinutes));
  toAddress_->setText(ToQString(form.toAddress));
  ccAddress_->setText(ToQString(form.ccAddress));
  bccAddress_->setText(ToQString(form.bccAddress));
  subAddSchedule_->setChecked(form.subjectWithStart);
  bodyAddSchedule_->setChecked(form.bodyWithStart);
  dailyHour_->setText(ToQString(form.dailyHour));
  dailyMinute_->setText(ToQString(form.dailyMinute));
  sendNextWeekSchedule_->setChecked(form.sendWeeklySummary);
  // The radio buttons share one parent and are auto-exclusive. If several form flags are true,
  // each later setChecked unchecks the earlier day, so the highest index wins. If none is true, no
  // day is checked.
  for (int day = 0; day < kWeekdayCount; ++day) weekday_[day]->setChecked(form.weekday[day]);
  addMailToAddress_->setText(ToQString(form.weeklySummaryTo));
  sendNowDaySchedule_->setChecked(form.sendDailySummary);
  daySendMailToAddress_->setText(ToQString(form.dailySummaryTo));
  // Disables the weekly and daily controls when the loaded form has their summaries off.
  UpdateWeeklyControls();
  UpdateDailyControls();
}

// Each control is parented to the group box, which the caller places in the left column. The day
// and time counts stay enabled whatever their check boxes show, and nothing here links them.
QWidget* NoticeSettingsDialog::BuildMethods() {
  auto* group = new QGroupBox(QString::fromUtf8(UiText("スケジュール通知方法")), this);
  auto* methods = new QVBoxLayout(group);
  sendJustTime_ = NamedCheckBox(group, UiText("予定日時に通知(&H)"), "sendJustTime");
  sendSchDay_ = NamedCheckBox(group, UiText("予定日に通知(&I)"), "sendSchDay");
  sendDayBefore_ = NamedCheckBox(group, UiText("前日に通知(&J)"), "sendDayBefore");
  sendSetDay_ = NamedCheckBox(group, UiText("指定日数前に通知(&K)"), "sendSetDay");
  setDayCount_ = NumberBox(group, "setDayCount");
  sendSetTime_ = NamedCheckBox(group, UiText("指定時間前に通知(&L)"), "sendSetTime");
  setTimeHours_ = NumberBox(group, "setTimeHours");
  setTimeMinutes_ = NumberBox(group, "setTimeMinutes");
  methods->addWidget(sendJustTime_);
  methods->addWidget(sendSchDay_);
  methods->addWidget(sendDayBefore_);
  methods->addLayout(Row({sendSetDay_, setDayCount_, Caption(group, UiText("日前"))}));
  methods->addLayout(Row({sendSetTime_, setTimeHours_, Caption(group, UiText("時間")), setTimeMinutes_,
                          Caption(group, UiText("分　前"))}));
  return group;
}

// Builds a two-column grid: the captions in column 0, the edits in column 1.
QWidget* NoticeSettingsDialog::BuildRecipients() {
  auto* group = new QGroupBox(QString::fromUtf8(UiText("スケジュール通知先メールアドレス")), this);
  auto* grid = new QGridLayout(group);
  toAddress_ = NamedEdit(group, "toAddress");
  ccAddress_ = NamedEdit(group, "ccAddress");
  bccAddress_ = NamedEdit(group, "bccAddress");
  int row = 0;
  // The pairs copy the edit pointers, so the three edits above must already exist. `row++` after
  // use puts To on row 0, Cc on row 1 and Bcc on row 2.
  for (const auto& [text, edit] :
       {std::pair{"To(&T)", toAddress_}, std::pair{"Cc(&C)", ccAddress_}, std::pair{"Bcc(&B)", bccAddress_}}) {
    QLabel* label = Caption(group, text);
    // The buddy makes each label's mnemonic (&T, &C, &B) move the focus into its address box.
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row++, 1);
  }
  return group;
}

// A plain widget with zero margins, so its check boxes line up with the other controls in the
// right column.
QWidget* NoticeSettingsDialog::BuildSummaries() {
  auto* box = new QWidget(this);
  auto* summaries = new QVBoxLayout(box);
  summaries->setContentsMargins(0, 0, 0, 0);
  sendNextWeekSchedule_ = NamedCheckBox(box, UiText("次週のスケジュールを一括通知(&M)"), "sendNextWeekSchedule");
  summaries->addWidget(sendNextWeekSchedule_);
  QGridLayout* weekdays = IndentedGrid();

  // The grid places day/4 in the row and day%4 in the column. For the seven captions, days 0–3
  // fill row 0 and days 4–6 fill row 1; day 5 lands at row 1, column 1.
  for (int day = 0; day < kWeekdayCount; ++day) {
    weekday_[day] = new QRadioButton(QString::fromUtf8(kWeekdayCaptions[day]), box);
    // This gives the object names weekday0, weekday1 and so on.
    weekday_[day]->setObjectName(QStringLiteral("weekday%1").arg(day));
    weekdays->addWidget(weekday_[day], day / 4, day % 4);
  }
  summaries->addLayout(weekdays);
  AddressUnderCheckBox(box, summaries, addMailToLabel_, addMailToAddress_, UiText("通知先メールアドレス(&N)"),
                       "addMailToAddress");

  sendNowDaySchedule_ = NamedCheckBox(box, UiText("今日のスケジュールを一括通知(&Y)"), "sendNowDaySchedule");
  summaries->addWidget(sendNowDaySchedule_);
  AddressUnderCheckBox(box, summaries, daySendMailToLabel_, daySendMailToAddress_, UiText("通知先メールアドレス(&P)"),
                       "daySendMailToAddress");
  return box;
}

// Reads the controls back into the same fields the constructor filled. The number boxes' text is
// copied as typed, so an empty box gives an empty string. Disabled controls still report their
// state.
NoticeSettingsForm NoticeSettingsDialog::Form() const {
  NoticeSettingsForm form;
  form.subjectPrefix = FromQString(subjectHed_->text());
  form.sendJustTime = sendJustTime_->isChecked();
  form.sendSchDay = sendSchDay_->isChecked();
  form.sendDayBefore = sendDayBefore_->isChecked();
  form.sendSetDay = sendSetDay_->isChecked();
  form.setDayCount = FromQString(setDayCount_->text());
  form.sendSetTime = sendSetTime_->isChecked();
  form.setTimeHours = FromQString(setTimeHours_->text());
  form.setTimeMinutes = FromQString(setTimeMinutes_->text());
  form.toAddress = FromQString(toAddress_->text());
  form.ccAddress = FromQString(ccAddress_->text());
  form.bccAddress = FromQString(bccAddress_->text());
  form.subjectWithStart = subAddSchedule_->isChecked();
  form.bodyWithStart = bodyAddSchedule_->isChecked();
  form.dailyHour = FromQString(dailyHour_->text());
  form.dailyMinute = FromQString(dailyMinute_->text());
  form.sendWeeklySummary = sendNextWeekSchedule_->isChecked();
  for (int day = 0; day < kWeekdayCount; ++day) form.weekday[day] = weekday_[day]->isChecked();
  form.weeklySummaryTo = FromQString(addMailToAddress_->text());
  form.sendDailySummary = sendNowDaySchedule_->isChecked();
  form.dailySummaryTo = FromQString(daySendMailToAddress_->text());
  return form;
}

// Disabling keeps each button's checked state, so Form still reports the chosen day while the
// weekly summary is off.
void NoticeSettingsDialog::UpdateWeeklyControls() {
  const bool on = sendNextWeekSchedule_->isChecked();
  for (QRadioButton* day : weekday_) day->setEnabled(on);
  SetEnabled({addMailToLabel_, addMailToAddress_}, on);
}

void NoticeSettingsDialog::UpdateDailyControls() {
  SetEnabled({daySendMailToLabel_, daySendMailToAddress_}, sendNowDaySchedule_->isChecked());
}

// Maps the field named by a validation error to the edit that should take the focus. A value that
// no case lists falls back to the hour box.
QLineEdit* NoticeSettingsDialog::Field(NoticeField field) const {
  switch (field) {
    case NoticeField::DailyHour: return dailyHour_;
    case NoticeField::SetDayCount: return setDayCount_;
    case NoticeField::SetTimeHours: return setTimeHours_;
    case NoticeField::SetTimeMinutes: return setTimeMinutes_;
    case NoticeField::DailyMinute: return dailyMinute_;
  }
  return dailyHour_;
}

// Validates the form as it stands. On the first error it shows the message, puts the focus on the
// failing field and returns, leaving the dialog open. Only a clean form is logged and accepted.
void NoticeSettingsDialog::Confirm() {
  if (const auto error = ValidateNoticeForm(Form())) {
    services_.prompter.ShowMessage(error->message);
    FocusFailedField(Field(error->field));
    return;
  }
  // The log entry is written before accept() closes the dialog.
  services_.writeLog(kNoticeSettingsDone);
  accept();
}

}  // namespace yosmera
