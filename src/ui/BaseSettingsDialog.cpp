// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BaseSettingsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/UiText.h"
#include "settings/ChooserFolder.h"
#include "ui/SettingsDialogParts.h"
#include "views/settings/FormValues.h"
#include "views/settings/SettingsOutcome.h"

namespace yosmera {
namespace {

// Caption order is the index order of form.startOption and form.quickChoice, which the constructor
// and Form() copy by position.
constexpr std::array<const char*, kStartOptionCount> kStartCaptions = {UiText("選択スタート(&S)"),
                                                                       UiText("自動スタート(&A)"),
                                                                       UiText("手動スタート(&M)")};
constexpr std::array<const char*, kQuickChoiceCount> kQuickCaptions = {UiText("今日"), UiText("今週"),
                                                                       UiText("今週＋来週"), UiText("今月"),
                                                                       UiText("全て")};

// Builds one boxed column of radio buttons and fills `buttons` in caption order. All of them share
// the group box as parent, so Qt makes them mutually exclusive. Object names are the prefix plus
// the index, e.g. "startOption0" to "startOption2". The stretch keeps the buttons at the top when
// the neighbouring group is taller.
template <std::size_t Count>
QGroupBox* RadioGroup(QWidget* parent, const QString& title, const std::array<const char*, Count>& captions,
                      const QString& namePrefix, std::array<QRadioButton*, Count>& buttons) {
  auto* group = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(group);
  for (std::size_t i = 0; i < Count; ++i) {
    buttons[i] = new QRadioButton(QString::fromUtf8(captions[i]), group);
    buttons[i]->setObjectName(namePrefix + QString::number(i));
    layout->addWidget(buttons[i]);
  }
  layout->addStretch(1);
  return group;
}

}  // namespace

// Builds every control first, wires the buttons, and only then copies `form` into them; the Qt
// parents own all the widgets and layouts.
BaseSettingsDialog::BaseSettingsDialog(QWidget* parent, const BaseSettingsForm& form, const Services& services)
    : QDialog(parent), services_(services) {
  setWindowTitle(QString::fromUtf8(UiText("基本設定")));
  auto* layout = new QVBoxLayout(this);

  pastDataCancel_ =
      NamedCheckBox(this, QString::fromUtf8(UiText("スケジュールファイル読み込みのとき過去のデータは破棄する(&P)")),
                    QStringLiteral("pastDataCancel"));
  layout->addWidget(pastDataCancel_);
  dataAutoRead_ =
      NamedCheckBox(this, QString::fromUtf8(UiText("日次処理のときスケジュールファイルの自動読み込みを行う(&R)")),
                    QStringLiteral("dataAutoRead"));
  layout->addWidget(dataAutoRead_);

  auto* paths = new QGridLayout;
  auto* scheduleLabel = new QLabel(QString::fromUtf8(UiText("自動読み込みスケジュールファイル名(&N)")), this);
  scheduleFile_ = NamedEdit(this, QStringLiteral("scheduleFile"));
  // The buddy lets the label's &N mnemonic move focus into the edit.
  scheduleLabel->setBuddy(scheduleFile_);
  auto* chooseFile = new QPushButton(QString::fromUtf8(UiText("ファイル指定(&F)")), this);
  chooseFile->setObjectName(QStringLiteral("chooseScheduleFile"));
  // Not auto-default, so this button does not become the dialog's default when it has focus, and
  // Enter stays with the default button.
  chooseFile->setAutoDefault(false);
  scheduleFile_->setPlaceholderText(QString::fromUtf8(UiText("ファイル名、またはカレンダーのアドレス (https://…)")));
  auto* calendar = new QGridLayout;
  calendarUser_ = NamedEdit(this, QStringLiteral("calendarUser"));
  // Both account boxes cut typed, pasted or preset text at kAccountLength characters.
  calendarUser_->setMaxLength(kAccountLength);
  auto* userLabel = new QLabel(QString::fromUtf8(UiText("カレンダーのユーザー名(&U)")), this);
  userLabel->setBuddy(calendarUser_);
  calendarPass_ = NamedEdit(this, QStringLiteral("calendarPass"));
  calendarPass_->setMaxLength(kAccountLength);
  // Password echo hides the text on screen only; Form() reads it back unchanged.
  calendarPass_->setEchoMode(QLineEdit::Password);
  auto* passLabel = new QLabel(QString::fromUtf8(UiText("カレンダーのパスワード(&W)")), this);
  passLabel->setBuddy(calendarPass_);
  lookAheadDays_ = new QSpinBox(this);
  lookAheadDays_->setObjectName(QStringLiteral("lookAheadDays"));
  // The range also clamps the value set from the form, so a lookAheadDays outside it shows as the
  // nearest bound.
  lookAheadDays_->setRange(kFewestLookAheadDays, kMostLookAheadDays);
  lookAheadDays_->setSuffix(QString::fromUtf8(UiText(" 日先まで")));
  auto* lookAheadLabel = new QLabel(QString::fromUtf8(UiText("カレンダーの読み込み期間(&K)")), this);
  lookAheadLabel->setBuddy(lookAheadDays_);
  calendar->addWidget(userLabel, 0, 0);
  calendar->addWidget(calendarUser_, 0, 1);
  calendar->addWidget(passLabel, 1, 0);
  calendar->addWidget(calendarPass_, 1, 1);
  calendar->addWidget(lookAheadLabel, 2, 0);
  calendar->addWidget(lookAheadDays_, 2, 1, Qt::AlignLeft);
  auto* folderLabel = new QLabel(QString::fromUtf8(UiText("作業用フォルダ(&B)")), this);
  tempDir_ = NamedEdit(this, QStringLiteral("tempDir"));
  folderLabel->setBuddy(tempDir_);
  auto* chooseFolder = new QPushButton(QString::fromUtf8(UiText("フォルダ指定(&T)")), this);
  chooseFolder->setObjectName(QStringLiteral("chooseWorkFolder"));
  chooseFolder->setAutoDefault(false);
  // Grid rows: the label over the full width, then the edit in column 0 with its chooser in column
  // 1, then the calendar fields, then the same label, edit and button pattern for the work folder.
  paths->addWidget(scheduleLabel, 0, 0, 1, 2);
  paths->addWidget(scheduleFile_, 1, 0);
  paths->addWidget(chooseFile, 1, 1);
  paths->addLayout(calendar, 2, 0, 1, 2);
  paths->addWidget(folderLabel, 3, 0, 1, 2);
  paths->addWidget(tempDir_, 4, 0);
  paths->addWidget(chooseFolder, 4, 1);
  layout->addLayout(paths);

  tempFileDelete_ = NamedCheckBox(this, QString::fromUtf8(UiText("スケジュール送信後テンポラリファイル削除(&D)")),
                                  QStringLiteral("tempFileDelete"));
  layout->addWidget(tempFileDelete_);
  startAtLogin_ =
      NamedCheckBox(this, QString::fromUtf8(UiText("ログイン時に起動する(&L)")), QStringLiteral("startAtLogin"));
  layout->addWidget(startAtLogin_);

  auto* groups = new QHBoxLayout;
  groups->addWidget(RadioGroup(this, QString::fromUtf8(UiText("開始オプション")), kStartCaptions,
                               QStringLiteral("startOption"), startOption_));
  groups->addWidget(RadioGroup(this, QString::fromUtf8(UiText("クイック表示")), kQuickCaptions,
                               QStringLiteral("quickChoice"), quickChoice_));
  layout->addLayout(groups);

  QDialogButtonBox* buttons = AddOkCancelButtons(this);
  // OK goes through Confirm so the log line is written before the dialog closes.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Confirm(); });
  layout->addWidget(buttons);
  connect(chooseFile, &QPushButton::clicked, this, [this] { ChooseScheduleFile(); });
  connect(chooseFolder, &QPushButton::clicked, this, [this] { ChooseWorkFolder(); });

  pastDataCancel_->setChecked(form.dropPastAppointments);
  dataAutoRead_->setChecked(form.dailyReread);
  scheduleFile_->setText(ToQString(form.scheduleFile));
  calendarUser_->setText(ToQString(form.calendarUser));
  calendarPass_->setText(ToQString(form.calendarPass));
  lookAheadDays_->setValue(form.lookAheadDays);
  tempDir_->setText(ToQString(form.workFolder));
  tempFileDelete_->setChecked(form.deleteMailScripts);
  startAtLogin_->setChecked(form.startAtLogin);
  // Radio buttons in a group are exclusive, so if the form marks several, the last one checked
  // stays on; if it marks none, none shows checked.
  for (int i = 0; i < kStartOptionCount; ++i) startOption_[i]->setChecked(form.startOption[i]);
  for (int i = 0; i < kQuickChoiceCount; ++i) quickChoice_[i]->setChecked(form.quickChoice[i]);
  // Paths are long: room for one of about sixty characters.
  scheduleFile_->setMinimumWidth(scheduleFile_->fontMetrics().averageCharWidth() * 60);
}

// Reads every control back as it stands, whether or not the dialog was accepted.
BaseSettingsForm BaseSettingsDialog::Form() const {
  BaseSettingsForm form;
  form.dropPastAppointments = pastDataCancel_->isChecked();
  form.dailyReread = dataAutoRead_->isChecked();
  form.scheduleFile = FromQString(scheduleFile_->text());
  form.calendarUser = FromQString(calendarUser_->text());
  form.calendarPass = FromQString(calendarPass_->text());
  form.lookAheadDays = lookAheadDays_->value();
  form.workFolder = FromQString(tempDir_->text());
  form.deleteMailScripts = tempFileDelete_->isChecked();
  form.startAtLogin = startAtLogin_->isChecked();
  for (int i = 0; i < kStartOptionCount; ++i) form.startOption[i] = startOption_[i]->isChecked();
  for (int i = 0; i < kQuickChoiceCount; ++i) form.quickChoice[i] = quickChoice_[i]->isChecked();
  return form;
}

void BaseSettingsDialog::ChooseScheduleFile() {
  // The chooser starts in a folder that ChooserFolder derives from both the schedule box and the
  // work-folder box; a cancelled choice leaves the box untouched.
  const std::string folder = ChooserFolder(FromQString(scheduleFile_->text()), FromQString(tempDir_->text()));
  if (const std::optional<std::string> file = services_.choosers.ChooseScheduleFile(this, folder)) {
    scheduleFile_->setText(ToQString(*file));
  }
}

void BaseSettingsDialog::ChooseWorkFolder() {
  const std::optional<std::string> folder =
      services_.choosers.ChooseFolder(this, kWorkFolderChooserTitle, FromQString(tempDir_->text()));
  if (!folder) return;
  // A folder that fails ProbeWorkFolder is not taken: the message is shown, its answer is ignored,
  // and the old text is kept.
  if (!ProbeWorkFolder(*folder)) {
    services_.prompter.AskOkCancel(kUnusableWorkFolder);
    return;
  }
  tempDir_->setText(ToQString(*folder));
}

void BaseSettingsDialog::Confirm() {
  // The log entry comes first, then accept() closes the dialog with an accepted result.
  services_.writeLog(kBaseSettingsDone);
  accept();
}

}  // namespace yosmera
