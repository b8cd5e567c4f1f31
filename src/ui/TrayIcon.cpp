// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TrayIcon.h"

#include "ui/ProgramIcon.h"
#include "views/TrayMenu.h"

namespace yosmera {

// The icon starts in the not-running, no-failure state and builds its menu from TrayMenuEntries. A
// primary click calls the quick-display handler. Entries at level 1 go into the most recently
// added submenu, and every other entry goes into the top menu. Each command is bound to its
// handler, and an entry with no command gets an action with no connection. The menu is the context
// object for each connection, so the connections end with the menu. Show redraws the icon only
// when the running and failed pair changes, and it sets the tooltip only when the text differs.
TrayIcon::TrayIcon(Handlers handlers) : handlers_(std::move(handlers)) {
  Show(false, false, QString::fromUtf8(kTrayToolTip));
  BuildMenu();
  icon_.setContextMenu(&menu_);
  QObject::connect(&icon_, &QSystemTrayIcon::activated, &menu_, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) handlers_.quickDisplay();
  });
}

void TrayIcon::BuildMenu() {
  QMenu* subMenu = nullptr;
  for (const TrayMenuEntry& entry : TrayMenuEntries()) {
    QMenu& parent = entry.Level == 1 && subMenu ? *subMenu : menu_;
    const QString text = QString::fromUtf8(entry.Text);
    switch (entry.Kind) {
      case TrayEntryKind::Separator: parent.addSeparator(); break;
      case TrayEntryKind::SubMenu: subMenu = menu_.addMenu(text); break;
      case TrayEntryKind::Command: {
        std::function<void()> action;
        switch (entry.Command) {
          case TrayCommand::OpenMainWindow: action = handlers_.openMainWindow; break;
          case TrayCommand::ShowReport:
            action = [this, period = *entry.ReportPeriod] { handlers_.report(period); };
            break;
          case TrayCommand::ShowLog: action = handlers_.showLog; break;
          case TrayCommand::Exit: action = handlers_.exit; break;
          case TrayCommand::None: break;
        }
        QAction* added = parent.addAction(text);
        if (action) QObject::connect(added, &QAction::triggered, &menu_, action);
        break;
      }
    }
  }
}

void TrayIcon::Add() { icon_.show(); }

void TrayIcon::Remove() { icon_.hide(); }

void TrayIcon::Show(bool running, bool failed, const QString& toolTip) {
  failed_ = failed;
  // The icon is drawn again only when its state changed.
  if (shown_ != std::pair{running, failed}) icon_.setIcon(TrayStateIcon(running, failed));
  shown_ = std::pair{running, failed};
  if (icon_.toolTip() != toolTip) icon_.setToolTip(toolTip);
}

void TrayIcon::Notify(const QString& title, const QString& text) {
  icon_.showMessage(title, text, QSystemTrayIcon::Warning);
}

}  // namespace yosmera
