// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mail settings dialog as values: what its controls hold, how the mail settings map onto them
// and back, which controls the SMTP check boxes enable, and the port box's rule.
#include <optional>
#include <string>

#include "settings/Settings.h"
#include "views/settings/FormValues.h"

namespace yosmera {

// A log line: the log keeps its texts whatever the language of the windows.
inline constexpr const char* kMailSettingsDone = "通信設定完了";

struct MailSettingsForm {
  std::string senderName;
  std::string fromAddress;
  bool useSmtpServer = false;
  std::string smtpServer;
  std::string port;  // the port box's text
  bool smtpLogin = false;
  std::string smtpUser;
  std::string smtpPass;
  std::string signature;  // lines separated by LF
};

enum class MailField { Port };

MailSettingsForm MailFormFromSettings(const MailSettings& settings);

// The port box must hold a port number, 0 … 65535.
std::optional<FormError<MailField>> ValidateMailForm(const MailSettingsForm& form);

// The form written over the settings; only for a form that passed validation. A CR LF in the
// signature becomes LF; the account name and the password keep at most 255 characters.
void ApplyMailForm(const MailSettingsForm& form, MailSettings& settings);

// Which controls the two check boxes enable: the server's (server, port and the authentication
// check box) and the account's (account name and password).
struct SmtpControlStates {
  bool server = false;
  bool account = false;
};
SmtpControlStates SmtpControlsFor(bool useSmtpServer, bool smtpLogin);

}  // namespace yosmera
