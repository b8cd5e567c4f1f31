// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PasswordKeeper.h"

namespace yosmera {

// Reads the keyring synchronously. Only a Done answer replaces the password and marks it as kept
// elsewhere; any other answer leaves the store's password and place untouched but is still logged.
void PasswordKeeper::Load(std::string& password) {
  if (!vault_) return;
  std::string kept;
  const VaultAnswer answer = vault_->Read(kept_.vaultKey, kept);
  if (answer == VaultAnswer::Done) {
    password = kept;
    inVault_ = kept;
    place_ = PasswordPlace::Elsewhere;
  }
  Tell(answer);
}

PasswordPlace PasswordKeeper::Store(const std::string& password, std::function<void(PasswordPlace)> moved) {
  if (!vault_) return PasswordPlace::Store;
  // An empty inVault_ never equals a string, so the first save always writes; an unchanged
  // password skips the keyring.
  if (inVault_ == password) return place_;
  const unsigned write = ++writes_;
  // The answer comes later. The weak pointer expires with self_ when the keeper is destroyed, and
  // the write number drops the answer to any write overtaken by a newer one.
  vault_->Write(kept_.vaultKey, password,
                [self = std::weak_ptr<PasswordKeeper*>(self_), write, password,
                 moved = std::move(moved)](VaultAnswer answer) {
                  const std::shared_ptr<PasswordKeeper*> keeper = self.lock();
                  if (keeper && (*keeper)->writes_ == write) (*keeper)->Answered(answer, password, moved);
                });
  // This is the old place, so the store keeps its copy until the keyring confirms.
  return place_;
}

void PasswordKeeper::Answered(VaultAnswer answer, const std::string& password,
                              const std::function<void(PasswordPlace)>& moved) {
  const PasswordPlace place = answer == VaultAnswer::Done ? PasswordPlace::Elsewhere : PasswordPlace::Store;
  inVault_ = answer == VaultAnswer::Done ? std::optional(password) : std::nullopt;
  Tell(answer);
  // moved runs only when the place actually changes.
  if (place == place_) return;
  place_ = place;
  moved(place);
}

void PasswordKeeper::Tell(VaultAnswer answer) {
  // A keyring that answered keeps the password, even when it held none yet.
  const PasswordPlace place =
      answer == VaultAnswer::Done || answer == VaultAnswer::NotFound ? PasswordPlace::Elsewhere : PasswordPlace::Store;
  if (told_ == place) return;
  told_ = place;
  switch (answer) {
    case VaultAnswer::Done:
    case VaultAnswer::NotFound: log_.WriteLog("%sのパスワードはキーリングに保管します。", kept_.name); break;
    case VaultAnswer::Unavailable:
      log_.WriteLog("キーリングが使えないため、%sのパスワードは設定ファイルに保管します。", kept_.name);
      break;
    case VaultAnswer::TimedOut:
      log_.WriteLog("キーリングが応答しないため、%sのパスワードは設定ファイルに保管します。", kept_.name);
      break;
  }
}

}  // namespace yosmera
