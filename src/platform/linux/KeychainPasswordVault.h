// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's keyring through QtKeychain: the Secret Service (GNOME Keyring and others) or
// KWallet, whichever the session offers. A read is waited for in a nested event loop for a bounded
// time, so a slow or locked keyring never holds the start up for long; a write is not waited for.
#include <QString>

#include "platform/PasswordVault.h"

namespace QKeychain {
class Job;
}

namespace yosmera {

class KeychainPasswordVault final : public PasswordVault {
 public:
  static constexpr int kDefaultWaitMs = 5000;

  // `service` names the program's entries in the keyring.
  explicit KeychainPasswordVault(QString service, int waitMs = kDefaultWaitMs)
      : service_(std::move(service)), waitMs_(waitMs) {}

  VaultAnswer Read(const std::string& key, std::string& secret) override;
  void Write(const std::string& key, const std::string& secret, std::function<void(VaultAnswer)> answered) override;

 private:
  const QString service_;
  const int waitMs_;
};

}  // namespace yosmera
