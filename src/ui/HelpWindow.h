// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help page in a window of the program's own, for a desktop where no browser opens it. Links
// within the page move in it; links elsewhere go to the desktop.
#include <QTextBrowser>

namespace yosmera {

class HelpWindow final : public QTextBrowser {
 public:
  HelpWindow();
  // Loads the page from `path` and brings the window to the front.
  void ShowPage(const QString& path);
};

}  // namespace yosmera
