// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's logic without a toolkit, as the windows and the headless runner see it: start-up
// and shutdown, the timers, the commands of the panel and the tray menu, the external update
// message, and what the views show. The work itself is done by the parts it composes.
#include <cstdint>
#include <string>

#include "controller/AppContext.h"
#include "controller/ControllerView.h"
#include "controller/DailyProcessor.h"
#include "controller/FileCommands.h"
#include "controller/ReminderSender.h"
#include "controller/RunLoop.h"
#include "controller/ScheduleLoader.h"
#include "controller/StatusDisplay.h"
#include "controller/SummarySender.h"
#include "mail/MailCtrl.h"
#include "platform/PasswordVault.h"
#include "platform/ProcessLauncher.h"
#include "platform/Prompter.h"
#include "platform/TimerHost.h"
#include "settings/SmtpPasswordKeeper.h"

namespace yosmera {

// The services the controller is built with; all outlive it.
struct ControllerServices {
  TimerHost& timers;
  Prompter& prompter;
  ControllerView& view;
  ProcessLauncher& launcher;
  std::string mailHostPath;        // the script host that delivers the mails
  bool startAtOnce = false;        // start notification when the splash ends, whatever the start option
  PasswordVault* vault = nullptr;  // the desktop's keyring for the SMTP password; none: the store
};

class Controller {
 public:
  Controller(const ControllerServices& services, AppContext& context);

  // Start-up after the window exists: settings, first log line, restored state, status texts,
  // and the start timer. Shutdown: timers, tray icon and the saved send state.
  void Initialise();
  void Shutdown();
  void OnTimer(int id);

  // Commands of the panel and the tray menu.
  void StartStopCommand() { runLoop_.StartStopCommand(); }
  void NotifyCommand(Period period) { summaries_.NotifyCommand(period); }
  void OpenCommand(OpenMode mode) { files_.OpenCommand(mode); }
  void SaveOverwriteCommand() { files_.SaveOverwriteCommand(); }
  void SaveAsCommand() { files_.SaveAsCommand(); }
  // Another program asked for a re-read of the configured schedule file.
  void OnExternalUpdate(std::uint32_t value) { files_.OnExternalUpdate(value); }
  void OnMalformedUpdate(const std::string& reason) { files_.OnMalformedUpdate(reason); }
  // The event log wrote a line (queued on the event loop).
  void OnLogLine();
  // A line the windows write themselves: a settings dialog confirmed, a test mail's result.
  void WriteLog(const std::string& text) { context_.log.WriteLog("%s", text.c_str()); }

  // What the views show.
  const ScheduleTable& Table() const { return context_.table; }
  const EventLog& Log() const { return context_.log; }
  const Settings& CurrentSettings() const { return context_.settings; }
  LocalTime Now() const { return context_.clock.Now(); }
  const RunLoopState& State() const { return runLoop_.State(); }
  bool IsRunning() const { return runLoop_.State().runState == 1; }
  bool IsMailSending() const { return status_.MailSending(); }
  const std::string& CurrentScheduleFile() const { return files_.CurrentScheduleFile(); }
  // The script host that delivers the mails; the test mail of the mail settings uses it too.
  const std::string& MailHostPath() const { return services_.mailHostPath; }

  // A settings dialog's OK: the edited settings replace the current ones and the sections of
  // `sectionMask` are stored, the SMTP password in the keyring when one answers. False (and
  // logged) when the store did not take every value.
  bool SaveSettings(int sectionMask, const Settings& edited);

 private:
  ControllerServices services_;
  AppContext& context_;
  CMailCtrl reminderChannel_;
  CMailCtrl weeklyChannel_;
  CMailCtrl dailyChannel_;
  CMailCtrl requestChannel_;
  StatusDisplay status_;
  ScheduleLoader loader_;
  ReminderSender reminders_;
  SummarySender summaries_;
  DailyProcessor daily_;
  FileCommands files_;
  RunLoop runLoop_;
  SmtpPasswordKeeper passwords_;
};

}  // namespace yosmera
