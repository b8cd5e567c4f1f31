// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/settings/TestMail.h"

#include "common/Utf16Text.h"

namespace yosmera {
namespace {

constexpr std::size_t kFieldCapacity = 1024;  // names, addresses and the server
constexpr std::size_t kSignatureCapacity = 3080;

}  // namespace

MailSettings TestMailSettings(const MailSettingsForm& form, const MailSettings& saved) {
  MailSettings mail = saved;
  mail.SenderName = CutToCapacity(form.senderName, kFieldCapacity);
  mail.FromAddress = CutToCapacity(form.fromAddress, kFieldCapacity);
  mail.UseSmtpServer = FlagValue(form.useSmtpServer);
  mail.SmtpLogin = FlagValue(form.smtpLogin);
  mail.SmtpServer = CutToCapacity(form.smtpServer, kFieldCapacity);
  mail.SmtpUser = CutToCapacity(form.smtpUser, kAccountCapacity);
  mail.SmtpPass = CutToCapacity(form.smtpPass, kAccountCapacity);
  mail.SmtpServerPort = LeadingNumber(form.port);
  mail.Signature = CutToCapacity(saved.Signature, kSignatureCapacity);
  return mail;
}

}  // namespace yosmera
