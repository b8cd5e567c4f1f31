// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MemorySettingsStore.h"

namespace yosmera::test {

// Only a value stored as an int under this pair is returned. A missing pair, or one written with
// WriteText, gives defaultValue, so text is never parsed as a number.
std::int32_t MemorySettingsStore::ReadInt(const std::string& section, const std::string& name,
                                          std::int32_t defaultValue) {
  const auto found = values_.find({section, name});
  if (found == values_.end()) return defaultValue;
  const auto* number = std::get_if<std::int32_t>(&found->second);
  return number ? *number : defaultValue;
}

// Works like ReadInt but for text. A value written with WriteInt falls back to defaultValue
// instead of being turned into text.
std::string MemorySettingsStore::ReadText(const std::string& section, const std::string& name,
                                          const std::string& defaultValue) {
  const auto found = values_.find({section, name});
  if (found == values_.end()) return defaultValue;
  const auto* text = std::get_if<std::string>(&found->second);
  return text ? *text : defaultValue;
}

// Replaces any earlier value of either kind under the pair, counts the write and never reports
// failure.
bool MemorySettingsStore::WriteInt(const std::string& section, const std::string& name, std::int32_t value) {
  values_[{section, name}] = value;
  ++writes_;
  return true;
}

bool MemorySettingsStore::WriteText(const std::string& section, const std::string& name, const std::string& value) {
  values_[{section, name}] = value;
  ++writes_;
  return true;
}

// Counted as a write even when the pair held nothing, since erasing a missing key does nothing.
bool MemorySettingsStore::RemoveValue(const std::string& section, const std::string& name) {
  values_.erase({section, name});
  ++writes_;
  return true;
}

}  // namespace yosmera::test
