// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a password of the settings is kept: in the desktop's keyring when one answers, else
// scrambled in the settings store. The log tells where, once, and again only when the place
// changes.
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
  PasswordKeeper(PasswordVault* vault, EventLog& log, KeptPassword password)
      : vault_(vault), log_(log), password_(password) {}

  // After the settings were loaded from the store: the keyring's password, when it holds one,
  // replaces the store's. A password found only in the store is used as it is; the next save of
  // its section moves it.
  void Load(std::string& password);

  // Before the password's section is saved: hands the password to the keyring. The answer is where
  // SaveSettings is to put it.
  PasswordPlace Store(const std::string& password);

 private:
  void Tell(VaultAnswer answer);

  PasswordVault* vault_;
  EventLog& log_;
  const KeptPassword password_;
  std::optional<PasswordPlace> told_;
};

}  // namespace yosmera
