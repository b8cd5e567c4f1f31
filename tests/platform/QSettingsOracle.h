// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings as earlier versions kept them, through QSettings: what they wrote is what users'
// files hold, and what they read is what the store must read from those files.
#include <QSettings>
#include <memory>

#include "platform/SettingsStore.h"

namespace yosmera::test {

class QSettingsOracle final : public SettingsStore {
 public:
  // The files of the application of organisation "Orvanix", where QSettings finds them.
  explicit QSettingsOracle(const QString& applicationName);
  // One file.
  static std::unique_ptr<QSettingsOracle> AtPath(const std::string& path);

  std::int32_t ReadInt(const std::string& section, const std::string& name, std::int32_t defaultValue) override;
  std::string ReadText(const std::string& section, const std::string& name, const std::string& defaultValue) override;
  bool WriteInt(const std::string& section, const std::string& name, std::int32_t value) override;
  bool WriteText(const std::string& section, const std::string& name, const std::string& value) override;
  bool RemoveValue(const std::string& section, const std::string& name) override;

 private:
  explicit QSettingsOracle(std::unique_ptr<QSettings> settings);
  bool Commit();

  std::unique_ptr<QSettings> settings_;
};

}  // namespace yosmera::test
