// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SmtpPasswordKeeper.h"

namespace yosmera {

// Keyring answers other than Done leave mail.SmtpPass as the store gave it; only Done replaces it
// and records the keyring as its place.
void SmtpPasswordKeeper::Load(MailSettings& mail) {
  if (!vault_) return;
  std::string password;
  const VaultAnswer answer = vault_->Read(kSmtpPassVaultKey, password);
  if (answer == VaultAnswer::Done) {
    mail.SmtpPass = password;
    inVault_ = password;
    place_ = PasswordPlace::Elsewhere;
  }
  Tell(answer);
}

PasswordPlace SmtpPasswordKeeper::Store(const MailSettings& mail, std::function<void(PasswordPlace)> moved) {
  if (!vault_) return PasswordPlace::Store;
  // Nothing is written when the keyring is known to hold this very password; before any Done
  // answer, inVault_ is empty and never matches.
  if (inVault_ == mail.SmtpPass) return place_;
  const unsigned write = ++writes_;
  // The write is not waited for. The callback holds only a weak pointer to self_ and the write's
  // number, so it does nothing after the keeper is gone or once a newer write has started.
  vault_->Write(kSmtpPassVaultKey, mail.SmtpPass,
                [self = std::weak_ptr<SmtpPasswordKeeper*>(self_), write, password = mail.SmtpPass,
                 moved = std::move(moved)](VaultAnswer answer) {
                  const std::shared_ptr<SmtpPasswordKeeper*> keeper = self.lock();
                  if (keeper && (*keeper)->writes_ == write) (*keeper)->Answered(answer, password, moved);
                });
  // This is still the place from before this write, so SaveSettings keeps the store's copy until
  // the answer arrives.
  return place_;
}

void SmtpPasswordKeeper::Answered(VaultAnswer answer, const std::string& password,
                                  const std::function<void(PasswordPlace)>& moved) {
  const PasswordPlace place = answer == VaultAnswer::Done ? PasswordPlace::Elsewhere : PasswordPlace::Store;
  // A failed write forgets what the keyring holds, so the next Store tries again.
  inVault_ = answer == VaultAnswer::Done ? std::optional(password) : std::nullopt;
  Tell(answer);
  if (place == place_) return;
  place_ = place;
  moved(place);
}

void SmtpPasswordKeeper::Tell(VaultAnswer answer) {
  // A keyring that answered keeps the password, even when it held none yet.
  const PasswordPlace place =
      answer == VaultAnswer::Done || answer == VaultAnswer::NotFound ? PasswordPlace::Elsewhere : PasswordPlace::Store;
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
