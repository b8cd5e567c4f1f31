// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Secrets kept apart from the settings file: the desktop's keyring. A read that is not answered in
// time says so, and the caller keeps the secret elsewhere; a write is answered whenever the vault
// is done, which may be after the user has created or unlocked it.
#include <functional>
#include <string>

namespace yosmera {

enum class VaultAnswer {
  Done,         // read: the secret is there; write: the secret is stored
  NotFound,     // read: the vault answered and holds no such secret
  Unavailable,  // no vault answered: no keyring in this session, or access refused
  TimedOut,     // a read: the vault did not answer within its wait (slow, or locked and asking to be opened)
};

class PasswordVault {
 public:
  virtual ~PasswordVault() = default;
  virtual VaultAnswer Read(const std::string& key, std::string& secret) = 0;
  // Starts storing the secret and returns at once; `answered` runs on the event loop once the
  // vault has answered (Done or Unavailable), however long it waited for the user.
  virtual void Write(const std::string& key, const std::string& secret, std::function<void(VaultAnswer)> answered) = 0;
};

}  // namespace yosmera
