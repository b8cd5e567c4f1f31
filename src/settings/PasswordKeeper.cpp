// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PasswordKeeper.h"

namespace yosmera {
namespace {

// A vault that answered keeps the password, even when it held none yet.
PasswordPlace PlaceFor(VaultAnswer answer) {
  return answer == VaultAnswer::Done || answer == VaultAnswer::NotFound ? PasswordPlace::Elsewhere
                                                                        : PasswordPlace::Store;
}

}  // namespace

void PasswordKeeper::Load(std::string& password) {
  if (!vault_) return;
  std::string kept;
  const VaultAnswer answer = vault_->Read(password_.vaultKey, kept);
  if (answer == VaultAnswer::Done) password = kept;
  Tell(answer);
}

PasswordPlace PasswordKeeper::Store(const std::string& password) {
  if (!vault_) return PasswordPlace::Store;
  const VaultAnswer answer = vault_->Write(password_.vaultKey, password);
  Tell(answer);
  return PlaceFor(answer);
}

void PasswordKeeper::Tell(VaultAnswer answer) {
  const PasswordPlace place = PlaceFor(answer);
  if (told_ == place) return;
  told_ = place;
  switch (answer) {
    case VaultAnswer::Done:
    case VaultAnswer::NotFound: log_.WriteLog("%sのパスワードはキーリングに保管します。", password_.name); break;
    case VaultAnswer::Unavailable:
      log_.WriteLog("キーリングが使えないため、%sのパスワードは設定ファイルに保管します。", password_.name);
      break;
    case VaultAnswer::TimedOut:
      log_.WriteLog("キーリングが応答しないため、%sのパスワードは設定ファイルに保管します。", password_.name);
      break;
  }
}

}  // namespace yosmera
