// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a password of the settings is kept: in the desktop's keyring when one answers, else
// scrambled in the settings store. The keyring is written only when the password it holds differs,
// and never waited for: the store keeps what it had until the keyring answers. The log tells where
// the password is kept once it is known, and again only when the place changes.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/StoredNames.h"
#include "log/EventLog.h"
#include "platform/PasswordVault.h"
#include "settings/Settings.h"

namespace yosmera {

// A password as the keyring and the log name it.
struct KeptPassword {
  const char* vaultKey;
  const char* name;  // "<name>のパスワード"
};
inline constexpr KeptPassword kSmtpPassword{kSmtpPassVaultKey, "SMTP"};
inline constexpr KeptPassword kCalendarPassword{kCalendarPassVaultKey, "カレンダー"};

class PasswordKeeper {
 public:
  // Without a vault the password stays in the store and nothing is logged.
  PasswordKeeper(PasswordVault* vault, EventLog& log, KeptPassword kept) : vault_(vault), log_(log), kept_(kept) {}
  PasswordKeeper(const PasswordKeeper&) = delete;
  PasswordKeeper& operator=(const PasswordKeeper&) = delete;

  // After the settings were loaded from the store: the keyring's password, when it holds one,
  // replaces the store's. A password found only in the store is used as it is; the next save of
  // its section moves it.
  void Load(std::string& password);

  // Before the password's section is saved: where SaveSettings is to put the password now. A
  // password the keyring does not hold yet is handed to it; when its answer moves the password,
  // `moved` runs with the new place, so that the store follows (never after this keeper is gone).
  PasswordPlace Store(const std::string& password, std::function<void(PasswordPlace)> moved);

 private:
  void Answered(VaultAnswer answer, const std::string& password, const std::function<void(PasswordPlace)>& moved);
  void Tell(VaultAnswer answer);

  PasswordVault* vault_;
  EventLog& log_;
  const KeptPassword kept_;
  PasswordPlace place_ = PasswordPlace::Store;  // where the saved password is now
  std::optional<std::string> inVault_;          // what the keyring is known to hold
  std::optional<PasswordPlace> told_;
  unsigned writes_ = 0;  // only the answer to the latest write counts
  std::shared_ptr<PasswordKeeper*> self_ = std::make_shared<PasswordKeeper*>(this);
};

}  // namespace yosmera
