// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-user settings store: sections of named values of two kinds, integer and text. A value
// that is missing, or that cannot be read as the asked kind, reads as the given default.
#include <cstdint>
#include <string>

namespace yosmera {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::int32_t ReadInt(const std::string& section, const std::string& name, std::int32_t defaultValue) = 0;
  virtual std::string ReadText(const std::string& section, const std::string& name,
                               const std::string& defaultValue) = 0;
  // A failed write returns false; callers that have nothing to report ignore it.
  virtual bool WriteInt(const std::string& section, const std::string& name, std::int32_t value) = 0;
  virtual bool WriteText(const std::string& section, const std::string& name, const std::string& value) = 0;
  // True once the value is gone, also when it was never there.
  virtual bool RemoveValue(const std::string& section, const std::string& name) = 0;
};

}  // namespace yosmera
