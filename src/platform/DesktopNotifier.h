// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Notices that reach the user outside the program's windows, through the desktop's notification
// service, so a failure is seen even while no window of the program is open.
#include <string>

namespace yosmera {

struct DesktopNotice {
  std::string key;  // a notice with the key of an earlier one replaces it rather than adding one
  std::string title;
  std::string body;
  bool critical = false;  // stays until the user dismisses it
};

class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;
  // False when no notification service took the notice: the caller shows it some other way.
  virtual bool Notify(const DesktopNotice& notice) = 0;
};

}  // namespace yosmera
