// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's clipboard, where the user can take a text the program could not hand over.
#include <string>

namespace yosmera {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const std::string& text) = 0;
};

}  // namespace yosmera
