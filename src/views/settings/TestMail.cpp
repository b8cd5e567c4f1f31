// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/settings/TestMail.h"

#include <cerrno>

#include "common/UiText.h"
#include "common/Utf16Text.h"

namespace yosmera {
namespace {

constexpr std::size_t kFieldCapacity = 1024;  // names, addresses and the server
constexpr std::size_t kSignatureCapacity = 3080;

// What the mail program's exit code says went wrong, as the user can act on it.
const char* FailureCause(const MailResult& result) {
  if (result.outcome == MailOutcome::TimedOut) return UiText("メール送信プログラムが時間内に終わりませんでした。");
  if (result.outcome == MailOutcome::CouldNotStart) return UiText("メール送信プログラムを起動できませんでした。");
  switch (result.exitCode.value_or(0)) {
    case ECONNREFUSED: return UiText("SMTPサーバーに接続を拒否されました。サーバー名とポート番号を確認して下さい。");
    case ETIMEDOUT: return UiText("SMTPサーバーが時間内に応答しませんでした。サーバー名とポート番号を確認して下さい。");
    case EHOSTUNREACH: return UiText("SMTPサーバーの名前が見つかりません。サーバー名を確認して下さい。");
    case EPROTO:
      return UiText("SMTPサーバーとの暗号化(TLS)に失敗しました。ポート番号とサーバーの証明書を確認して下さい。");
    case EACCES: return UiText("SMTPサーバーで認証出来ませんでした。アカウント名とパスワードを確認して下さい。");
    case EAGAIN: return UiText("SMTPサーバーが今はメールを受け付けません。しばらくしてから再度試して下さい。");
    case EREMOTEIO: return UiText("SMTPサーバーがメールを受け付けませんでした。電子メールアドレスを確認して下さい。");
    case ECONNRESET: return UiText("SMTPサーバーとの接続が途中で切れました。");
    default: return UiText("テストメールを送信出来ませんでした。");
  }
}

}  // namespace

std::string TestMailOutcomeText(const MailResult& result) {
  if (result.outcome == MailOutcome::Sent) return kTestMailFinished;
  std::string text = FailureCause(result);
  if (!result.reason.empty()) text += "\n\n" + result.reason;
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
