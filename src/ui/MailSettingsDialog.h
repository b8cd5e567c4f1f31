#pragma once
// "通信設定": the sender, the SMTP server with its authentication, and the signature. It mirrors
// MailSettingsForm; the password box never shows the password.
#include <QDialog>
#include <functional>
#include <string>

#include "platform/Prompter.h"
#include "views/settings/MailSettingsModel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace yosmera {

class MailSettingsDialog final : public QDialog {
 public:
  struct Services {
    Prompter& prompter;
    std::function<void(const std::string&)> writeLog;
  };
  MailSettingsDialog(QWidget* parent, const MailSettingsForm& form, const Services& services);

  // The controls' values as they stand.
  MailSettingsForm Form() const;

 private:
  void UpdateSmtpControls();
  void Confirm();

  Services services_;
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
};

}  // namespace yosmera
