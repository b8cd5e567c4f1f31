// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens URLs with the desktop's handler for their scheme (xdg-open), and tells when nothing opened
// them. Needs a QCoreApplication.
#include "platform/UrlOpener.h"

namespace yosmera {

class DesktopUrlOpener final : public UrlOpener {
 public:
  UrlOpenResult Open(const std::string& url) override;
};

}  // namespace yosmera
