// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/MailFromSettings.h"

namespace yosmera {

MailMessage MailFromSettings(const MailSettings& mail) {
  MailMessage message;
  message.fromName = mail.Name;
  message.fromAddress = mail.FromAddress;
  message.signature = mail.Signature;
  // The server is used for every value but 0; its login only for exactly 1.
  message.server = MailServer{mail.UseSmtpServer != 0, mail.SmtpServer, mail.SmtpServerPort,
                              mail.Attestation == 1,   mail.SmtpUser,   mail.SmtpPass};
  return message;
}

MailWorkFolder MailWorkFolderOf(const BaseSettings& base) { return {base.TempDir, base.TempFileDelete == 1}; }

}  // namespace yosmera
