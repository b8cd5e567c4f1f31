// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The icon in the notification area and its menu. The primary click opens the quick display; the
// menu opens the main window, shows a report or the log, or ends the program.
#include <QMenu>
#include <QSystemTrayIcon>
#include <functional>

#include "schedule/PeriodListing.h"

namespace yosmera {

class TrayIcon {
 public:
  struct Handlers {
    std::function<void()> quickDisplay;
    std::function<void()> openMainWindow;
    std::function<void(Period)> report;
    std::function<void()> showLog;
    std::function<void()> exit;
  };
  explicit TrayIcon(Handlers handlers);

  void Add();
  void Remove();
  bool IsAdded() const { return icon_.isVisible(); }
  // A desktop notification from the icon.
  void Notify(const QString& title, const QString& text);
  // The menu, also offered by the main window where there is no notification area.
  QMenu* Menu() { return &menu_; }

 private:
  void BuildMenu();

  Handlers handlers_;
  QMenu menu_;
  QSystemTrayIcon icon_;
};

}  // namespace yosmera
