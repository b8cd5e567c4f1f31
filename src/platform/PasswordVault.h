// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Secrets kept apart from the settings file: the desktop's keyring. A vault that does not answer,
// or not in time, says so, and the caller keeps the secret elsewhere.
#include <string>

namespace yosmera {

enum class VaultAnswer {
  Done,         // read: the secret is there; write: the secret is stored
  NotFound,     // read: the vault answered and holds no such secret
  Unavailable,  // no vault answered: no keyring in this session, or access refused
  TimedOut,     // the vault did not answer within its wait (slow, or locked and asking to be opened)
};

class PasswordVault {
 public:
  virtual ~PasswordVault() = default;
  virtual VaultAnswer Read(const std::string& key, std::string& secret) = 0;
  virtual VaultAnswer Write(const std::string& key, const std::string& secret) = 0;
};

}  // namespace yosmera
