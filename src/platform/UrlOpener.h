// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens a URL with the program the desktop has chosen for its scheme, such as a mailto: URL with
// the user's mail program.
#include <string>

namespace yosmera {

enum class UrlOpenResult {
  Opened,
  NoHandler,      // no program is associated with the URL's scheme
  HandlerFailed,  // a program is associated but could not be started
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands the URL over; Opened once a program has taken it (what it then does is not reported).
  virtual UrlOpenResult Open(const std::string& url) = 0;
};

}  // namespace yosmera
