// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens a URL with the program the desktop has chosen for its scheme, such as a mailto: URL with
// the user's mail program.
#include <string>

namespace yosmera {

// Results of UrlOpener::Open.
inline constexpr int kUrlOpened = 0;
inline constexpr int kUrlNoHandler = -1;      // no program is associated with the URL's scheme
inline constexpr int kUrlHandlerFailed = -2;  // a program is associated but could not be started

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands the URL over and returns at once; what the program then does with it is not reported.
  virtual int Open(const std::string& url) = 0;
};

}  // namespace yosmera
