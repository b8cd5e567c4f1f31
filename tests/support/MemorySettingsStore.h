// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <map>
#include <string>
#include <variant>

#include "platform/SettingsStore.h"

namespace yosmera::test {

// Settings held in memory, with the kind of each value kept, so tests can look at what was written.
class MemorySettingsStore final : public SettingsStore {
 public:
  using Value = std::variant<std::int32_t, std::string>;

  std::int32_t ReadInt(const std::string& section, const std::string& name, std::int32_t defaultValue) override;
  std::string ReadText(const std::string& section, const std::string& name, const std::string& defaultValue) override;
  bool WriteInt(const std::string& section, const std::string& name, std::int32_t value) override;
  bool WriteText(const std::string& section, const std::string& name, const std::string& value) override;
  bool RemoveValue(const std::string& section, const std::string& name) override;

  bool Has(const std::string& section, const std::string& name) const { return values_.count({section, name}) != 0; }
  // map::at throws std::out_of_range when the pair was never written or was removed, so check with
  // Has first.
  const Value& Get(const std::string& section, const std::string& name) const { return values_.at({section, name}); }
  // Counts every WriteInt, WriteText and RemoveValue call, including ones that rewrote the same
  // value or removed nothing.
  int WriteCount() const { return writes_; }
  // Leaves the write count alone, so WriteCount goes on counting across a Clear.
  void Clear() { values_.clear(); }

 private:
  // Keyed by (section, name). The variant records whether the value was written as an int or as
  // text, and the Read methods check this.
  std::map<std::pair<std::string, std::string>, Value> values_;
  int writes_ = 0;
};

}  // namespace yosmera::test
