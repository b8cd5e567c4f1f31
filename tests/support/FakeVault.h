// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A keyring that keeps its entries in memory, answers reads as it is told, and holds each write
// until the test answers it, as a keyring asking the user does.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/PasswordVault.h"

namespace yosmera::test {

class FakeVault final : public PasswordVault {
 public:
  VaultAnswer Read(const std::string& key, std::string& secret) override {
    keys.push_back(key);
    if (readAnswer != VaultAnswer::Done) return readAnswer;
    const auto entry = entries.find(key);
    if (entry == entries.end()) return VaultAnswer::NotFound;
    secret = entry->second;
    return VaultAnswer::Done;
  }
  void Write(const std::string& key, const std::string& secret, std::function<void(VaultAnswer)> answered) override {
    keys.push_back(key);
    pending.push_back([this, key, secret, answered](VaultAnswer answer) {
      if (answer == VaultAnswer::Done) entries[key] = secret;
      answered(answer);
    });
  }
  // Answers the oldest write still waiting; false when none is.
  bool Answer(VaultAnswer answer) {
    if (pending.empty()) return false;
    const auto answered = pending.front();
    pending.erase(pending.begin());
    answered(answer);
    return true;
  }

  VaultAnswer readAnswer = VaultAnswer::Done;  // Done: the entry when there is one, else NotFound
  std::map<std::string, std::string> entries;
  std::vector<std::string> keys;  // every key asked for, in order
  std::vector<std::function<void(VaultAnswer)>> pending;
};

}  // namespace yosmera::test
