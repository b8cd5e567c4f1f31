// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "platform/SettingsStore.h"
#include "platform/linux/IniFileValues.h"

namespace yosmera {

// The settings IniSettingsStore keeps, read without Qt, for the command-line tools that only read
// them: such a tool runs for a few milliseconds, less than loading Qt takes. It reads the files
// QSettings reads, in its order (the user's file of the application, the user's file of the
// organisation, then the same two in each system folder), and hands out each value as
// IniSettingsStore does. It writes nothing: a write is refused.
class IniSettingsReader final : public SettingsStore {
 public:
  // The files of an application of organisation "Orvanix", found as QSettings finds them:
  // $XDG_CONFIG_HOME (else ~/.config), then $XDG_CONFIG_DIRS (else /etc/xdg).
  explicit IniSettingsReader(const std::string& applicationName);
  // One file, for tests.
  static IniSettingsReader AtPath(const std::string& path);

  std::int32_t ReadInt(const std::string& section, const std::string& name, std::int32_t defaultValue) override;
  std::string ReadText(const std::string& section, const std::string& name, const std::string& defaultValue) override;
  bool WriteInt(const std::string& section, const std::string& name, std::int32_t value) override;
  bool WriteText(const std::string& section, const std::string& name, const std::string& value) override;
  bool RemoveValue(const std::string& section, const std::string& name) override;

 private:
  explicit IniSettingsReader(const std::vector<std::string>& paths);
  // The value of the first file that holds the key: its text, or nothing when it holds no text.
  const std::optional<std::string>* Find(const std::string& section, const std::string& name) const;

  std::vector<IniValues> files_;
};

}  // namespace yosmera
