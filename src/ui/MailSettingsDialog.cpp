// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MailSettingsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/UiText.h"
#include "ui/SettingsDialogParts.h"
#include "views/settings/SettingsOutcome.h"
#include "views/settings/TestMail.h"

namespace yosmera {
namespace {

// How often the test mail's end is looked for; short enough that the wait ends unnoticed.
constexpr int kTestMailLookMs = 50;

}  // namespace

// The controls are built first, then loaded from `form`. The SMTP controls' enabled states are set
// last, once both check boxes hold their loaded values.
MailSettingsDialog::MailSettingsDialog(QWidget* parent, const MailSettingsForm& form, const Services& services)
    : QDialog(parent), services_(services) {
  setWindowTitle(QString::fromUtf8(UiText("通信設定")));
  auto* layout = new QVBoxLayout(this);

  auto* sender = new QGridLayout;
  name_ = NamedEdit(this, QStringLiteral("name"));
  fromAddress_ = NamedEdit(this, QStringLiteral("fromAddress"));
  auto* nameLabel = new QLabel(QString::fromUtf8(UiText("名前(&N)")), this);
  nameLabel->setBuddy(name_);
  auto* addressLabel = new QLabel(QString::fromUtf8(UiText("電子メールアドレス(&M)")), this);
  addressLabel->setBuddy(fromAddress_);
  sender->addWidget(nameLabel, 0, 0);
  sender->addWidget(name_, 0, 1);
  sender->addWidget(addressLabel, 1, 0);
  sender->addWidget(fromAddress_, 1, 1);
  layout->addLayout(sender);

  useSmtpServer_ = NamedCheckBox(this, QString::fromUtf8(UiText("送信メールサーバーを使用する(&S)")),
                                 QStringLiteral("useSmtpServer"));
  layout->addWidget(useSmtpServer_);
  QGridLayout* server = IndentedGrid();
  smtpServer_ = NamedEdit(this, QStringLiteral("smtpServer"));
  serverLabel_ = new QLabel(QString::fromUtf8(UiText("送信メールアドレス(SMTP)(&U)")), this);
  serverLabel_->setBuddy(smtpServer_);
  port_ = NamedEdit(this, QStringLiteral("port"));
  // Wide enough for seven digits plus 16 pixels for the frame and margins.
  port_->setMaximumWidth(port_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
  portLabel_ = new QLabel(QString::fromUtf8(UiText("送信ポート番号(&T)")), this);
  portLabel_->setBuddy(port_);
  attestation_ =
      NamedCheckBox(this, QString::fromUtf8(UiText("サーバーは認証が必要(&V)")), QStringLiteral("attestation"));
  smtpUser_ = NamedEdit(this, QStringLiteral("smtpUser"));
  smtpUser_->setMaxLength(kAccountLength);
  userLabel_ = new QLabel(QString::fromUtf8(UiText("アカウント名(&A)")), this);
  userLabel_->setBuddy(smtpUser_);
  smtpPass_ = NamedEdit(this, QStringLiteral("smtpPass"));
  smtpPass_->setMaxLength(kAccountLength);
  smtpPass_->setEchoMode(QLineEdit::Password);
  passLabel_ = new QLabel(QString::fromUtf8(UiText("パスワード(&P)")), this);
  passLabel_->setBuddy(smtpPass_);
  server->addWidget(serverLabel_, 0, 0);
  server->addWidget(smtpServer_, 0, 1, 1, 2);
  server->addWidget(portLabel_, 1, 0);
  server->addWidget(port_, 1, 1, Qt::AlignLeft);
  server->addWidget(attestation_, 2, 0, 1, 3);
  QGridLayout* account = IndentedGrid();
  account->addWidget(userLabel_, 0, 0);
  account->addWidget(smtpUser_, 0, 1);
  account->addWidget(passLabel_, 1, 0);
  account->addWidget(smtpPass_, 1, 1);
  server->addLayout(account, 3, 0, 1, 3);
  // Column 2 takes the spare width, so the port box stays narrow at the left while the server box
  // spans columns 1 and 2.
  server->setColumnStretch(2, 1);
  layout->addLayout(server);

  signature_ = new QPlainTextEdit(this);
  signature_->setObjectName(QStringLiteral("signature"));
  signature_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Enter starts a new line of the signature; Tab moves on to the next control.
  signature_->setTabChangesFocus(true);
  auto* signatureLabel = new QLabel(QString::fromUtf8(UiText("署名(&G)")), this);
  signatureLabel->setBuddy(signature_);
  layout->addWidget(signatureLabel);
  layout->addWidget(signature_, 1);

  auto* bottom = new QHBoxLayout;
  testButton_ = new QPushButton(QString::fromUtf8(UiText("メールテスト")), this);
  testButton_->setObjectName(QStringLiteral("sendTestMail"));
  // Enter does not press this button even when it has the focus, so a test mail goes out only by a
  // click.
  testButton_->setAutoDefault(false);
  sendingLabel_ = new QLabel(QString::fromUtf8(UiText("テストメールを送信しています…")), this);
  sendingBar_ = new QProgressBar(this);
  sendingBar_->setObjectName(QStringLiteral("sending"));
  sendingBar_->setRange(0, 0);  // no steps to count: the bar only moves
  sendingBar_->setMaximumWidth(120);
  // The dialog keeps their room while they are hidden, so it does not change size during a test.
  for (QWidget* sending : std::initializer_list<QWidget*>{sendingLabel_, sendingBar_}) {
    QSizePolicy policy = sending->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    sending->setSizePolicy(policy);
    sending->hide();
  }
  buttons_ = AddOkCancelButtons(this);
  bottom->addWidget(testButton_);
  bottom->addWidget(sendingLabel_);
  bottom->addWidget(sendingBar_);
  bottom->addStretch(1);
  bottom->addWidget(buttons_);
  layout->addLayout(bottom);
  // OK goes through Confirm, so the form is validated before the dialog accepts.
  connect(buttons_, &QDialogButtonBox::accepted, this, [this] { Confirm(); });
  connect(testButton_, &QPushButton::clicked, this, [this] { SendTestMail(); });
  // `clicked` fires only on a user's click, not on setChecked, so loading the form triggers
  // nothing; the constructor calls UpdateSmtpControls itself at the end.
  connect(useSmtpServer_, &QCheckBox::clicked, this, [this] { UpdateSmtpControls(); });
  connect(attestation_, &QCheckBox::clicked, this, [this] { UpdateSmtpControls(); });

  name_->setText(ToQString(form.senderName));
  fromAddress_->setText(ToQString(form.fromAddress));
  useSmtpServer_->setChecked(form.useSmtpServer);
  smtpServer_->setText(ToQString(form.smtpServer));
  port_->setText(ToQString(form.port));
  attestation_->setChecked(form.smtpLogin);
  smtpUser_->setText(ToQString(form.smtpUser));
  smtpPass_->setText(ToQString(form.smtpPass));
  signature_->setPlainText(ToQString(form.signature));
  UpdateSmtpControls();
  // At least 80 average characters wide, and four lines taller than the size hint to give the
  // signature room; with a 7-pixel average character the width is at least 560.
  resize(std::max(fontMetrics().averageCharWidth() * 80, sizeHint().width()),
         sizeHint().height() + fontMetrics().lineSpacing() * 4);
}

MailSettingsForm MailSettingsDialog::Form() const {
  MailSettingsForm form;
  form.senderName = FromQString(name_->text());
  form.fromAddress = FromQString(fromAddress_->text());
  form.useSmtpServer = useSmtpServer_->isChecked();
  form.smtpServer = FromQString(smtpServer_->text());
  form.port = FromQString(port_->text());
  form.smtpLogin = attestation_->isChecked();
  form.smtpUser = FromQString(smtpUser_->text());
  form.smtpPass = FromQString(smtpPass_->text());
  form.signature = FromQString(signature_->toPlainText());
  return form;
}

void MailSettingsDialog::UpdateSmtpControls() {
  // SmtpControlsFor derives two separate states from the two check boxes: one for the server group
  // and one for the account group.
  const SmtpControlStates states = SmtpControlsFor(useSmtpServer_->isChecked(), attestation_->isChecked());
  SetEnabled({serverLabel_, smtpServer_, portLabel_, port_, attestation_}, states.server);
  SetEnabled({userLabel_, smtpUser_, passLabel_, smtpPass_}, states.account);
}

void MailSettingsDialog::reject() {
  // Without a test in progress, this is the ordinary reject that closes the dialog.
  if (!testMailWait_) {
    QDialog::reject();
    return;
  }
  // The controller's test is ended first, then the nested loop gets exit code 1, which
  // WaitForTestMail reads as cancelled; the dialog stays open.
  services_.cancelTestMail();
  testMailWait_->exit(1);
}

void MailSettingsDialog::SendTestMail() {
  // Nothing happens if the user declines or the test mail cannot be started; the sending display
  // appears only after a successful start.
  if (!services_.prompter.AskOkCancel(kTestMailQuestion)) return;
  // The test uses the controls' current values, combined with the stored settings, so unsaved
  // edits are tested.
  if (!services_.startTestMail(TestMailSettings(Form(), services_.saved))) return;
  ShowSending(true);
  const std::optional<MailResult> result = WaitForTestMail();
  ShowSending(false);
  // A cancelled wait (nullopt) reports kTestMailCancelled; any other result is turned into its
  // outcome text.
  services_.prompter.ShowMessage(result ? TestMailOutcomeText(*result) : kTestMailCancelled);
}

std::optional<MailResult> MailSettingsDialog::WaitForTestMail() {
  // One poll is made before any loop. If the mail has already ended, no nested loop runs at all.
  std::optional<MailResult> result = services_.pollTestMail();
  // A poll that returns nothing counts as ended, just as any outcome other than StillRunning does.
  const auto ended = [&result] { return !result || result->outcome != MailOutcome::StillRunning; };
  // An empty poll becomes a Failed result with empty remaining fields.
  if (ended()) return result.value_or(MailResult{MailOutcome::Failed, {}, {}});
  QEventLoop loop;
  QTimer look;
  look.setInterval(kTestMailLookMs);
  connect(&look, &QTimer::timeout, &loop, [&] {
    result = services_.pollTestMail();
    // Exit code 0 marks a normal end; reject uses 1.
    if (ended()) loop.exit(0);
  });
  look.start();
  // Set only for the span of exec, so reject knows whether a test is being waited for; it is
  // cleared again before any return.
  testMailWait_ = &loop;
  const bool cancelled = loop.exec() != 0;
  testMailWait_ = nullptr;
  if (cancelled) return std::nullopt;
  return result.value_or(MailResult{MailOutcome::Failed, {}, {}});
}

// Disabling Test and OK keeps a second test or an accept from starting mid-wait. The override
// cursor is pushed and popped, so calls must pair true with false, as SendTestMail does.
void MailSettingsDialog::ShowSending(bool sending) {
  testButton_->setEnabled(!sending);
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(!sending);
  sendingLabel_->setVisible(sending);
  sendingBar_->setVisible(sending);
  if (sending) {
    QApplication::setOverrideCursor(Qt::BusyCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void MailSettingsDialog::Confirm() {
  if (const auto error = ValidateMailForm(Form())) {
    services_.prompter.ShowMessage(error->message);
    // On any validation error, the focus goes to the port box, and the dialog stays open.
    FocusFailedField(port_);
    return;
  }
  // The log line is written only after validation passes, just before the dialog closes with
  // accept.
  services_.writeLog(kMailSettingsDone);
  accept();
}

}  // namespace yosmera
