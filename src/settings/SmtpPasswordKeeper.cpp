// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SmtpPasswordKeeper.h"

namespace yosmera {
namespace {

// A vault that answered keeps the password, even when it held none yet.
PasswordPlace PlaceFor(VaultAnswer answer) {
  return answer == VaultAnswer::Done || answer == VaultAnswer::NotFound ? PasswordPlace::Elsewhere
                                                                        : PasswordPlace::Store;
}

}  // namespace

void SmtpPasswordKeeper::Load(MailSettings& mail) {
  if (!vault_) return;
  std::string password;
  const VaultAnswer answer = vault_->Read(kSmtpPassVaultKey, password);
  if (answer == VaultAnswer::Done) mail.SmtpPass = password;
  Tell(answer);
}

PasswordPlace SmtpPasswordKeeper::Store(const MailSettings& mail) {
  if (!vault_) return PasswordPlace::Store;
  const VaultAnswer answer = vault_->Write(kSmtpPassVaultKey, mail.SmtpPass);
  Tell(answer);
  return PlaceFor(answer);
}

void SmtpPasswordKeeper::Tell(VaultAnswer answer) {
  const PasswordPlace place = PlaceFor(answer);
  if (told_ == place) return;
  told_ = place;
  switch (answer) {
    case VaultAnswer::Done:
    case VaultAnswer::NotFound: log_.WriteLog("SMTPのパスワードはキーリングに保管します。"); break;
    case VaultAnswer::Unavailable:
      log_.WriteLog("キーリングが使えないため、SMTPのパスワードは設定ファイルに保管します。");
      break;
    case VaultAnswer::TimedOut:
      log_.WriteLog("キーリングが応答しないため、SMTPのパスワードは設定ファイルに保管します。");
      break;
  }
}

}  // namespace yosmera
