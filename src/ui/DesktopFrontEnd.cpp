// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DesktopFrontEnd.h"

#include <QFileInfo>
#include <QUrl>

#include "common/FormatText.h"
#include "common/StoredNames.h"
#include "common/UiText.h"
#include "common/Utf16Text.h"
#include "ui/RgbColor.h"
#include "ui/SimulatorDialog.h"
#include "ui/StandardKeys.h"
#include "ui/WindowModal.h"
#include "views/DataDisplay.h"
#include "views/FirstSteps.h"
#include "views/LogView.h"
#include "views/QuickDisplay.h"
#include "views/ScheduleReport.h"
#include "views/StatusColours.h"
#include "views/TrayMenu.h"

namespace yosmera {
namespace {

// Every 5 seconds the program checks whether a notification area has appeared.
constexpr int kTrayWatchMs = 5000;

// True only for an existing regular file the user may read; a folder or a missing path gives
// false.
bool IsReadableFile(const std::string& path) {
  const QFileInfo file(QString::fromStdString(path));
  return file.isFile() && file.isReadable();
}

}  // namespace

// The handlers capture `this` and most of them reach controller_, which is null until Attach, so
// the windows must not be used before then. Members are built in declaration order, so services_
// is already set when tray_ takes services_.exit and settingsDialogs_ takes its services.
DesktopFrontEnd::DesktopFrontEnd(const DesktopServices& services)
    : services_(services),
      places_(services.places),
      main_(MainWindow::Handlers{
          [this](PanelCommand command) { RunPanelCommand(command); },
          [this] { controller_->StartStopCommand(); },
          [this] { ShowQuickDisplay(); },
      }),
      tray_(TrayIcon::Handlers{
          [this] {
            // Clicking the icon counts as seeing the failure, so the flag is cleared before the
            // display opens.
            FailuresSeen();
            ShowQuickDisplay();
          },
          [this] { ShowMainWindow(); },
          [this](Period period) { ShowReport(period); },
          [this] { ShowLog(); },
          services_.exit,
      }),
      logWindow_(QString::fromUtf8(kLogWindowTitle), TextWindow::Options{8, false, false, false, UiText("ログ"), true}),
      reportWindow_(QString::fromUtf8(kReportCreatedTitle),
                    TextWindow::Options{10, false, false, true, UiText("予定表示")}),
      quickDisplay_(QString::fromUtf8(kQuickDisplayTitle),
                    TextWindow::Options{9, false, true, false, UiText("予定一覧")}),
      settingsDialogs_({services_.prompter, services_.choosers, services_.loginStart}) {
  logWindow_.resize(760, 440);
  logWindow_.SetResizeListener([this] { RefreshLogWindow(); });
  reportWindow_.resize(680, 520);
  quickDisplay_.resize(380, 240);
  quickDisplay_.SetStatusBackground(ToQColor(StatusBackground(false)));
  trayWatch_.setInterval(kTrayWatchMs);
  // With main_ as context, the connection ends when main_ is destroyed.
  QObject::connect(&trayWatch_, &QTimer::timeout, &main_, [this] { UseTrayWhenAvailable(); });
  main_.resize(700, 420);
  AddProgramKeys(
      main_, [this] { OpenHelp(); }, services_.exit);
  for (QWidget* window : std::initializer_list<QWidget*>{&main_, &logWindow_, &reportWindow_, &quickDisplay_}) {
    AddCloseKeys(*window);
  }
  // Only these three windows take stored places here; the quick display is placed when it is first
  // shown.
  places_.Keep(main_, ini::kPanelPlace);
  places_.Keep(logWindow_, ini::kLogWindowPlace);
  places_.Keep(reportWindow_, ini::kReportWindowPlace);
  // Shown at once; EndSplash later hides it when a tray exists and no first steps are needed.
  main_.show();
}

void DesktopFrontEnd::Attach(Controller& controller) {
  // The colours and the tray returned early while controller_ was null, so both are painted now.
  controller_ = &controller;
  ShowStatusColours();
  RefreshTray();
}

void DesktopFrontEnd::ShowMainWindow() {
  if (main_.isMinimized()) main_.showNormal();
  main_.show();
  main_.raise();
  main_.activateWindow();
}

void DesktopFrontEnd::RunPanelCommand(PanelCommand command) {
  // Summary commands map to a period and go to NotifyCommand; all others go through the switch,
  // and any command not listed is ignored.
  if (const std::optional<Period> period = SummaryPeriodOf(command)) {
    controller_->NotifyCommand(*period);
    return;
  }
  switch (command) {
    case PanelCommand::OpenNew: controller_->OpenCommand(OpenMode::New); break;
    case PanelCommand::OpenAdd: controller_->OpenCommand(OpenMode::Add); break;
    case PanelCommand::OpenUpdate: controller_->OpenCommand(OpenMode::Update); break;
    case PanelCommand::SaveOverwrite: controller_->SaveOverwriteCommand(); break;
    case PanelCommand::SaveAs: controller_->SaveAsCommand(); break;
    case PanelCommand::SendSelected: ShowSelectedMail(); break;
    case PanelCommand::ShowData: ShowDataDisplay(); break;
    case PanelCommand::Simulation:
      // The simulator gets the table, settings and time as they are at this click.
      RunSimulatorDialog(&main_, controller_->Table(), controller_->CurrentSettings(), services_.prompter,
                         controller_->Now());
      break;
    case PanelCommand::BaseSettings: settingsDialogs_.OpenBaseSettings(*controller_, &main_); break;
    case PanelCommand::MailSettings: settingsDialogs_.OpenMailSettings(*controller_, &main_); break;
    case PanelCommand::NoticeSettings: settingsDialogs_.OpenNoticeSettings(*controller_, &main_); break;
    case PanelCommand::Help: OpenHelp(); break;
    default: break;
  }
}

void DesktopFrontEnd::ShowQuickDisplay() {
  // Text and status are rebuilt before showing. When the display is hidden, the place stored under
  // kQuickDisplayPlace is used, and only without one does it go to (2, 2).
  RefreshQuickDisplay();
  quickDisplay_.SetStatus(QuickStatusText(controller_->Log().LatestLogLine()));
  // At the screen's corner until the user puts it elsewhere.
  if (!quickDisplay_.isVisible() && !places_.Keep(quickDisplay_, ini::kQuickDisplayPlace)) quickDisplay_.move(2, 2);
  quickDisplay_.ShowWithoutActivating();
  PlaceBesideMainWindow(quickDisplay_);
}

void DesktopFrontEnd::ShowReport(Period period) {
  // The report is built afresh for `period` at each call, so showing it again gives current data.
  reportWindow_.SetText(BuildReport(controller_->Table(), controller_->Now(), period));
  reportWindow_.setWindowTitle(QString::fromUtf8(kReportTitle));
  reportWindow_.ShowWithoutActivating();
  reportWindow_.raise();
}

void DesktopFrontEnd::ShowLog() {
  FailuresSeen();
  // The text is built after the window is shown, because LogViewText is given the window's view
  // and line heights.
  logWindow_.ShowWithoutActivating();
  RefreshLogWindow();
  PlaceBesideMainWindow(logWindow_);
}

void DesktopFrontEnd::PlaceBesideMainWindow(QWidget& window) {
  // Behind the user's work when opened from the tray; above the panel when the panel opened it.
  if (main_.TrayAvailable()) {
    window.lower();
  } else {
    window.raise();
  }
}

void DesktopFrontEnd::SetRunState(const std::string& label, const std::string& buttonCaption) {
  main_.SetRunState(QString::fromStdString(label), QString::fromStdString(buttonCaption));
  // Kept for the tray tooltip, which RefreshTray rebuilds right after.
  runLabel_ = label;
  ShowStatusColours();
  RefreshTray();
}

void DesktopFrontEnd::SetMailState(const std::string& label) {
  main_.SetMailState(QString::fromStdString(label));
  ShowStatusColours();
}

void DesktopFrontEnd::SetDataState(const std::string& label) {
  main_.SetDataState(QString::fromStdString(label));
  ShowStatusColours();
}

void DesktopFrontEnd::EndSplash() {
  main_.EndSplash();
  const std::string& scheduleFile = controller_->CurrentSettings().base.ScheduleFile;
  // First steps depend on the settings, the table size and whether the schedule file can be read.
  const bool firstSteps =
      FirstStepsNeeded(controller_->CurrentSettings(), controller_->Table().Count(), IsReadableFile(scheduleFile));
  main_.ShowFirstSteps(firstSteps);
  // The window hides only when the tray can take over; without a tray, or with first steps to
  // show, it stays.
  if (QSystemTrayIcon::isSystemTrayAvailable() && !firstSteps) main_.hide();
}

void DesktopFrontEnd::AddTrayIcon() {
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    tray_.Add();
    main_.SetTrayAvailable(true, tray_.Menu());
    return;
  }
  // Without a notification area the tray menu is handed to the main window, the window is shown,
  // and polling starts until UseTrayWhenAvailable finds one.
  main_.SetTrayAvailable(false, tray_.Menu());
  ShowMainWindow();
  trayWatch_.start();
}

void DesktopFrontEnd::UseTrayWhenAvailable() {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  // Polling stops before AddTrayIcon, which now takes its first branch.
  trayWatch_.stop();
  AddTrayIcon();
}

void DesktopFrontEnd::RemoveTrayIcon() {
  // Stops polling too, so a later timeout cannot add the icon back.
  trayWatch_.stop();
  tray_.Remove();
}

void DesktopFrontEnd::SetRunIndicator(bool running) {
  quickDisplay_.SetStatusBackground(ToQColor(StatusBackground(running)));
}

void DesktopFrontEnd::RefreshOpenViews() {
  // The QPointers are null once their dialogs are gone, so only dialogs still open are refreshed;
  // a hidden quick display is skipped.
  if (dataDisplay_) dataDisplay_->Refresh();
  if (selectedMail_) selectedMail_->RebuildList();
  if (quickDisplay_.isVisible()) RefreshQuickDisplay();
  RefreshTray();
}

void DesktopFrontEnd::ShowLatestLogLine(const std::string& line) {
  if (quickDisplay_.isVisible()) quickDisplay_.SetStatus(line);
  if (logWindow_.isVisible()) RefreshLogWindow();
  // A reminder that went out is logged: the next one has changed.
  RefreshTray();
}

void DesktopFrontEnd::ReportMailFailure(const MailFailure& failure) {
  std::string text;
  // Non-empty parts are joined by line feeds: an about of "A", an empty reason and an outlook of
  // "C" give "A\nC".
  for (const std::string* line : {&failure.about, &failure.reason, &failure.outlook}) {
    if (line->empty()) continue;
    if (!text.empty()) text += '\n';
    text += *line;
  }
  // The tooltip names the subject when there is one, and otherwise the failure title.
  lastFailure_ = failure.about.empty() ? failure.failure : failure.about;
  lastFailureReason_ = failure.reason;
  failureUnseen_ = true;
  RefreshTray();
  // A retry still to come is worth knowing; a mail given up needs the user to act.
  if (services_.notifier.Notify({failure.key, failure.failure, text, !failure.retrying})) return;
  // The tray balloon is used only when the desktop notifier returns false.
  tray_.Notify(QString::fromStdString(failure.failure), QString::fromStdString(text));
}

void DesktopFrontEnd::FailuresSeen() {
  failureUnseen_ = false;
  RefreshTray();
}

void DesktopFrontEnd::RefreshTray() {
  // Before Attach there is nothing to show.
  if (!controller_) return;
  const TrayState state{runLabel_, controller_->NextReminder(), lastFailure_, lastFailureReason_};
  tray_.Show(controller_->IsRunning(), failureUnseen_, QString::fromStdString(TrayToolTipText(state)));
}

void DesktopFrontEnd::ShowStatusColours() {
  if (!controller_) return;
  main_.SetStatusColours(
      PanelStatusColoursFor(controller_->IsRunning(), controller_->IsMailSending(), controller_->Table().Count()));
}

void DesktopFrontEnd::RefreshQuickDisplay() {
  quickDisplay_.SetText(BuildQuickDisplayText(controller_->Table(),
                                              controller_->CurrentSettings().base.QuickDisplayRange,
                                              controller_->Now()));
}

void DesktopFrontEnd::RefreshLogWindow() {
  // The resize listener is set before Attach, so this may run with no controller.
  if (!controller_) return;
  logWindow_.SetText(LogViewText(controller_->Log(), logWindow_.ViewHeight(), logWindow_.LineHeight()));
}

void DesktopFrontEnd::ShowDataDisplay() {
  // The main window is the parent only while it is visible; otherwise the dialog is top-level.
  DataDisplayDialog dialog(main_.isVisible() ? &main_ : nullptr,
                           [this] { return BuildDataDisplayText(controller_->Table()); });
  // The QPointer lets RefreshOpenViews redraw the dialog while RunWindowModal runs, and it turns
  // null when the dialog is destroyed at the end of this method.
  dataDisplay_ = &dialog;
  places_.Keep(dialog, ini::kDataDisplayPlace);
  AddCloseKeys(dialog);
  RunWindowModal(dialog);
}

void DesktopFrontEnd::ShowSelectedMail() {
  SelectedMailDialog dialog(main_.isVisible() ? &main_ : nullptr, controller_->Table(), controller_->CurrentSettings(),
                            services_.prompter, services_.urlOpener, services_.clipboard);
  selectedMail_ = &dialog;
  RunWindowModal(dialog);
}

void DesktopFrontEnd::OpenHelp() {
  const QString page = QString::fromStdString(services_.helpPage);
  // A missing page is reported with its path, and nothing is opened.
  if (!QFileInfo(page).isFile()) {
    services_.prompter.ShowMessage(
        FormatText(kBodyCapacity, UiText("ヘルプファイルが見つかりません。\n\n%s"), services_.helpPage.c_str()));
    return;
  }
  if (services_.urlOpener.Open(QUrl::fromLocalFile(page).toString().toStdString()) == UrlOpenResult::Opened) return;
  if (!services_.prompter.AskOkCancel(
          FormatText(kBodyCapacity,
                     UiText("ヘルプを表示できません。ブラウザを起動できませんでした。\n\n%s\n\n"
                            "ヘルプをこのプログラムのウィンドウで表示しますか？"),
                     services_.helpPage.c_str()))) {
    return;
  }
  // The help window is created on first use and reused afterwards.
  if (!helpWindow_) helpWindow_ = std::make_unique<HelpWindow>();
  helpWindow_->ShowPage(page);
}

}  // namespace yosmera
