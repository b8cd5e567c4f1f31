// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the SMTP password is kept: in the desktop's keyring when one answers, else scrambled in
// the settings store as before. The log tells where, once, and again only when the place changes.
#include <optional>

#include "platform/PasswordVault.h"
#include "log/EventLog.h"
#include "settings/Settings.h"

namespace yosmera {

inline constexpr const char* kSmtpPassVaultKey = "SmtpPass";

class SmtpPasswordKeeper {
 public:
  // Without a vault the password stays in the store and nothing is logged.
  SmtpPasswordKeeper(PasswordVault* vault, EventLog& log) : vault_(vault), log_(log) {}

  // After the settings were loaded from the store: the keyring's password, when it holds one,
  // replaces the store's. A password found only in the store is used as it is; the next save of
  // the mail settings moves it.
  void Load(MailSettings& mail);

  // Before the mail settings are saved: hands the password to the keyring. The answer is where
  // SaveSettings is to put it.
  PasswordPlace Store(const MailSettings& mail);

 private:
  void Tell(VaultAnswer answer);

  PasswordVault* vault_;
  EventLog& log_;
  std::optional<PasswordPlace> told_;
};

}  // namespace yosmera
