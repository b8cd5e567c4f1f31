// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start at login as the freedesktop.org desktops do it: an entry in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart, normally ~/.config/autostart) named after the program's desktop
// entry, which starts the program file. Removing the entry ends it.
#include <string>

#include "platform/StartAtLogin.h"

namespace yosmera {

class XdgAutostartEntry final : public StartAtLogin {
 public:
  // `entryPath` is where the entry lives; `program` is the program file it starts.
  XdgAutostartEntry(std::string entryPath, std::string program)
      : entryPath_(std::move(entryPath)), program_(std::move(program)) {}

  // The entry of the program's desktop id in the user's autostart folder.
  static std::string UserEntryPath();

  // An entry the desktop ignores (switched off in the desktop's own settings) counts as off.
  bool IsEnabled() const override;
  bool SetEnabled(bool enabled) override;

  // The entry's text for `program`, its path quoted as the Exec key wants it.
  static std::string EntryText(const std::string& program);

 private:
  const std::string entryPath_;
  const std::string program_;
};

}  // namespace yosmera
