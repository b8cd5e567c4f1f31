// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QSettings>
#include <memory>

#include "platform/SettingsStore.h"

namespace yosmera {

// The settings as an INI file of the user (organisation "Orvanix", application = the program's
// base name), sections as INI groups. The file is owner-only: it holds the scrambled password.
class IniSettingsStore final : public SettingsStore {
 public:
  explicit IniSettingsStore(const QString& applicationName);
  // A store on an explicit file, for tools and tests.
  static std::unique_ptr<IniSettingsStore> AtPath(const QString& path);

  std::int32_t ReadInt(const std::string& section, const std::string& name, std::int32_t defaultValue) override;
  std::string ReadText(const std::string& section, const std::string& name, const std::string& defaultValue) override;
  bool WriteInt(const std::string& section, const std::string& name, std::int32_t value) override;
  bool WriteText(const std::string& section, const std::string& name, const std::string& value) override;
  bool RemoveValue(const std::string& section, const std::string& name) override;

 private:
  explicit IniSettingsStore(std::unique_ptr<QSettings> settings);
  bool Commit();

  std::unique_ptr<QSettings> settings_;
};

}  // namespace yosmera
