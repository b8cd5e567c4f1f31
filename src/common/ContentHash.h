// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A 64-bit FNV-1a hash, for names and stamps that must stay the same from run to run. Fed field by
// field, each text is preceded by its length, so no two different sequences of fields feed the
// same bytes; fed bytes as they stand, it hashes a file's contents.
#include <cstdint>
#include <string_view>

namespace yosmera {

class ContentHash {
 public:
  void Add(std::int64_t value) { AddBytes(std::string_view(reinterpret_cast<const char*>(&value), sizeof value)); }
  void Add(std::string_view text) {
    Add(static_cast<std::int64_t>(text.size()));
    AddBytes(text);
  }
  void AddBytes(std::string_view bytes) {
    for (const char c : bytes) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 1469598103934665603ULL;
};

}  // namespace yosmera
