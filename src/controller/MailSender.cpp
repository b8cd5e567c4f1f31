// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/MailSender.h"

namespace yosmera {

// Copies the sender, server, account and signature settings onto the channel unchanged, the flags
// as their stored integers; the work folder and its delete flag come from the base settings, not
// the mail settings.
void FillSenderAndServer(const Settings& settings, CMailCtrl& channel) {
  const MailSettings& mail = settings.mail;
  channel.FromName = mail.Name;
  channel.FromAddress = mail.FromAddress;
  channel.UseSmtpServer = mail.UseSmtpServer;
  channel.Attestation = mail.Attestation;
  channel.SmtpServer = mail.SmtpServer;
  channel.SmtpServerPort = mail.SmtpServerPort;
  channel.SmtpUser = mail.SmtpUser;
  channel.SmtpPass = mail.SmtpPass;
  channel.Signature = mail.Signature;
  channel.WorkDir = settings.base.TempDir;
  channel.DeleteTempFiles = settings.base.TempFileDelete;
}

}  // namespace yosmera
