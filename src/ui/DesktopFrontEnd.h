// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop program's windows over the controller: the main window, the notification-area icon,
// the log window, the report window, the quick display and the modal data display. It is the
// controller's view, and it turns the user's clicks into the controller's commands.
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>

#include "controller/Controller.h"
#include "controller/ControllerView.h"
#include "platform/Clipboard.h"
#include "platform/DesktopNotifier.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/StartAtLogin.h"
#include "platform/UrlOpener.h"
#include "ui/DataDisplayDialog.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/SelectedMailDialog.h"
#include "ui/SettingsChoosers.h"
#include "ui/SettingsDialogs.h"
#include "ui/TextWindow.h"
#include "ui/TrayIcon.h"
#include "ui/WindowPlaces.h"

namespace yosmera {

// The desktop services the windows use; built by the program, all outlive the windows.
struct DesktopServices {
  Prompter& prompter;
  SettingsChoosers& choosers;
  StartAtLogin& loginStart;
  UrlOpener& urlOpener;
  Clipboard& clipboard;
  DesktopNotifier& notifier;
  SettingsStore& places;       // where the windows' places are kept
  std::string helpPage;        // the program's help page
  std::function<void()> exit;  // ends the program through its shutdown
};

class DesktopFrontEnd final : public ControllerView {
 public:
  explicit DesktopFrontEnd(const DesktopServices& services);

  // The controller the windows show and command; set once it exists, before its first timer.
  void Attach(Controller& controller);
  // Shows the main window in whatever state it was left and brings it to the front.
  void ShowMainWindow();
  // Keeps the places of the windows that are showing, as the program ends.
  void StoreWindowPlaces() { places_.StoreShown(); }

  MainWindow& Main() { return main_; }
  TextWindow& LogWindow() { return logWindow_; }
  TextWindow& ReportWindow() { return reportWindow_; }
  TextWindow& QuickDisplay() { return quickDisplay_; }
  TrayIcon& Tray() { return tray_; }
  // The help page's own window, once a help page was shown in it.
  HelpWindow* Help() { return helpWindow_.get(); }
  // Commands of the panel and the tray menu.
  void RunPanelCommand(PanelCommand command);
  void ShowQuickDisplay();
  void ShowReport(Period period);
  void ShowLog();

  // ControllerView
  void SetRunState(const std::string& label, const std::string& buttonCaption) override;
  void SetMailState(const std::string& label) override;
  void SetDataState(const std::string& label) override;
  void EndSplash() override;
  void AddTrayIcon() override;
  void RemoveTrayIcon() override;
  void SetRunIndicator(bool running) override;
  void RefreshOpenViews() override;
  void ShowLatestLogLine(const std::string& line) override;
  void ReportMailFailure(const MailFailure& failure) override;

 private:
  void ShowStatusColours();
  // The tray icon's state and tooltip as things stand.
  void RefreshTray();
  void FailuresSeen();
  void RefreshQuickDisplay();
  void RefreshLogWindow();
  void ShowDataDisplay();
  void ShowSelectedMail();
  void OpenHelp();
  void PlaceBesideMainWindow(QWidget& window);
  // Without a notification area the program stays in its window until one appears.
  void UseTrayWhenAvailable();

  DesktopServices services_;
  WindowPlaces places_;
  Controller* controller_ = nullptr;
  MainWindow main_;
  TrayIcon tray_;
  TextWindow logWindow_;
  TextWindow reportWindow_;
  TextWindow quickDisplay_;
  QPointer<DataDisplayDialog> dataDisplay_;
  QPointer<SelectedMailDialog> selectedMail_;
  std::unique_ptr<HelpWindow> helpWindow_;
  QTimer trayWatch_;
  std::string runLabel_;
  std::string lastFailure_;  // for the tooltip
  std::string lastFailureReason_;
  bool failureUnseen_ = false;  // a mail failed since the user last clicked the icon or opened the log
  SettingsDialogs settingsDialogs_;
};

}  // namespace yosmera
