// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "platform/SettingsStore.h"
#include "platform/linux/IniFileValues.h"

namespace yosmera {

// The settings as the user's INI file ~/.config/Orvanix/<program>.ini (under $XDG_CONFIG_HOME when
// set), sections as INI groups, in the form QSettings reads and wrote in earlier versions. Without
// Qt: the command-line tools run for less time than loading Qt takes.
//
// Reading looks where QSettings looks, in its order: the user's file of the program, the user's file
// of the organisation, then the same two in each system folder ($XDG_CONFIG_DIRS, else /etc/xdg);
// the first file that holds a key gives its value. Writing changes only the user's file of the
// program: the file as it is on disk then, with the value's lines changed and every other byte as it
// stood, written whole to a new owner-only file (0600, it holds the scrambled password) that
// replaces the old one.
class IniSettingsStore final : public SettingsStore {
 public:
  explicit IniSettingsStore(const std::string& applicationName);
  // A store of one file, for tools and tests.
  static IniSettingsStore AtPath(const std::string& path);

  std::int32_t ReadInt(const std::string& section, const std::string& name, std::int32_t defaultValue) override;
  std::string ReadText(const std::string& section, const std::string& name, const std::string& defaultValue) override;
  bool WriteInt(const std::string& section, const std::string& name, std::int32_t value) override;
  bool WriteText(const std::string& section, const std::string& name, const std::string& value) override;
  bool RemoveValue(const std::string& section, const std::string& name) override;

 private:
  // The files in the order they are read; the first is the one written.
  explicit IniSettingsStore(std::vector<std::string> paths);
  // The value of the first file that holds the key: its text, or nothing when it holds no text.
  const std::optional<std::string>* Find(const std::string& section, const std::string& name) const;
  // Sets the value, or removes it when there is no text.
  bool Write(const std::string& section, const std::string& name, const std::optional<std::string>& text);

  std::vector<std::string> paths_;
  std::vector<IniValues> files_;  // one for each path, empty when it could not be read
};

}  // namespace yosmera
