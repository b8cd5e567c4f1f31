// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the desktop starts the program when the user logs in.

namespace yosmera {

class StartAtLogin {
 public:
  virtual ~StartAtLogin() = default;
  virtual bool IsEnabled() const = 0;
  // Makes the desktop start the program at login, or no longer; false when that failed.
  virtual bool SetEnabled(bool enabled) = 0;
};

}  // namespace yosmera
