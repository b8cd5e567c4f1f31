// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "通信設定": the sender, the SMTP server with its authentication, and the signature. It mirrors
// MailSettingsForm; the password box never shows the password. Its test mail goes out with the
// values as they stand, while the dialog shows that it waits and the program goes on running.
#include <QDialog>
#include <QEventLoop>
#include <functional>
#include <optional>
#include <string>

#include "mail/MailChannel.h"
#include "platform/Prompter.h"
#include "settings/Settings.h"
#include "views/settings/MailSettingsModel.h"
#include "views/settings/TestMail.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace yosmera {

class MailSettingsDialog final : public QDialog {
 public:
  struct Services {
    Prompter& prompter;
    std::function<void(const std::string&)> writeLog;
    const MailSettings& saved;  // as stored: the test mail's signature
    // The controller's test mail: its start with the dialog's values, its poll, and its end when
    // the user stops waiting.
    std::function<bool(const MailSettings&)> startTestMail;
    std::function<std::optional<MailResult>()> pollTestMail;
    std::function<void()> cancelTestMail;
  };
  MailSettingsDialog(QWidget* parent, const MailSettingsForm& form, const Services& services);

  // The controls' values as they stand.
  MailSettingsForm Form() const;

  // While the test mail is on its way, Cancel, Escape and the close box end the test, not the
  // dialog.
  void reject() override;

 private:
  void UpdateSmtpControls();
  void SendTestMail();
  // Waits for the test mail's end; the event loop runs on meanwhile, so the program keeps working.
  // Nothing when the user stopped the test.
  std::optional<MailResult> WaitForTestMail();
  void ShowSending(bool sending);
  void Confirm();

  Services services_;
  QEventLoop* testMailWait_ = nullptr;  // while the test mail is waited for
  QLineEdit* name_;
  QLineEdit* fromAddress_;
  QCheckBox* useSmtpServer_;
  QLabel* serverLabel_;
  QLineEdit* smtpServer_;
  QLabel* portLabel_;
  QLineEdit* port_;
  QCheckBox* attestation_;
  QLabel* userLabel_;
  QLineEdit* smtpUser_;
  QLabel* passLabel_;
  QLineEdit* smtpPass_;
  QPlainTextEdit* signature_;
  QPushButton* testButton_;
  QLabel* sendingLabel_;
  QProgressBar* sendingBar_;
  QDialogButtonBox* buttons_;
};

}  // namespace yosmera
