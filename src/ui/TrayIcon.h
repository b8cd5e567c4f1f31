// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The icon in the notification area and its menu. The primary click opens the quick display; the
// menu opens the main window, shows a report or the log, or ends the program. The icon shows
// whether notification runs and whether a mail failed since the user last looked.
#include <QMenu>
#include <QSystemTrayIcon>
#include <functional>
#include <optional>
#include <utility>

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
  // A notification balloon from the icon, where the desktop has no notification service.
  void Notify(const QString& title, const QString& text);
  // The icon for the run state, with the failure mark or without, and the tooltip.
  void Show(bool running, bool failed, const QString& toolTip);
  bool ShowsFailure() const { return failed_; }
  QString ToolTip() const { return icon_.toolTip(); }
  // The menu, also offered by the main window where there is no notification area.
  QMenu* Menu() { return &menu_; }

 private:
  void BuildMenu();

  Handlers handlers_;
  QMenu menu_;
  QSystemTrayIcon icon_;
  std::optional<std::pair<bool, bool>> shown_;  // running and failed, as the icon shows them
  bool failed_ = false;
};

}  // namespace yosmera
