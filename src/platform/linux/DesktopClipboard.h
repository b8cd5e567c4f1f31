// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clipboard of the desktop session. Needs a QGuiApplication.
#include "platform/Clipboard.h"

namespace yosmera {

class DesktopClipboard final : public Clipboard {
 public:
  void SetText(const std::string& text) override;
};

}  // namespace yosmera
