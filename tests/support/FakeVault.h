// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A keyring that answers as it is told and keeps its entries in memory.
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
  VaultAnswer Write(const std::string& key, const std::string& secret) override {
    keys.push_back(key);
    if (writeAnswer == VaultAnswer::Done) entries[key] = secret;
    return writeAnswer;
  }

  VaultAnswer readAnswer = VaultAnswer::Done;  // Done: the entry when there is one, else NotFound
  VaultAnswer writeAnswer = VaultAnswer::Done;
  std::map<std::string, std::string> entries;
  std::vector<std::string> keys;  // every key asked for, in order
};

}  // namespace yosmera::test
