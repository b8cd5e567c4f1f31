// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/settings/TestMail.h"

#include <cerrno>

#include "common/UiText.h"
#include "common/Utf16Text.h"

namespace yosmera {
namespace {

constexpr std::size_t kFieldCapacity = 1024;  // names, addresses and the server
constexpr std::size_t kSignatureCapacity = 3080;

// How the user can mend what the mail program's exit code says went wrong.
const char* Remedy(const MailResult& result) {
  if (result.outcome != MailOutcome::Failed && result.outcome != MailOutcome::NotTaken) return nullptr;
  switch (result.exitCode.value_or(0)) {
    case ECONNREFUSED:
    case ETIMEDOUT: return UiText("サーバー名とポート番号を確認して下さい。");
    case EHOSTUNREACH: return UiText("サーバー名を確認して下さい。");
    case EPROTO: return UiText("ポート番号とサーバーの証明書を確認して下さい。");
    case EACCES: return UiText("アカウント名とパスワードを確認して下さい。");
    case EAGAIN: return UiText("しばらくしてから再度試して下さい。");
    case EREMOTEIO: return UiText("電子メールアドレスを確認して下さい。");
    default: return nullptr;
  }
}

}  // namespace

std::string TestMailOutcomeText(const MailResult& result) {
  if (result.outcome == MailOutcome::Sent) return kTestMailFinished;
  std::string text = result.reason;
  if (const char* remedy = Remedy(result)) text += std::string("\n\n") + remedy;
  return text;
}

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
