// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's logic without a toolkit, as the windows and the headless runner see it: start-up
// and shutdown, the timers, the commands of the panel and the tray menu, the external update
// message, the test mail, and what the views show. The work itself is done by the parts it owns.
//
// Waiting and re-entry. A command may wait: for the user (a question, a chooser, a dialog), for
// the desktop (the keyring) or for the test mail. Every such wait keeps the event loop running, so
// the timers, the external update message and the log's listener run inside it, as they would
// without the box. That is safe by one rule, which every part keeps: a command reads the state it
// acts on only after its last wait (never a table index, a count or a busy flag read before a box),
// and every handler that can run inside a wait leaves the state whole when it returns. The windows
// keep their own half: while a command waits, they start no other command of the controller.
#include <cstdint>
#include <optional>
#include <string>

#include "controller/ControllerParts.h"
#include "controller/ControllerState.h"
#include "controller/NextReminder.h"

namespace yosmera {

class Controller {
 public:
  Controller(const ControllerServices& services, ControllerState& state);

  // Start-up after the window exists: settings, first log line, restored state (read again from
  // the schedule file when a load of it never reached the saved state), status texts, and the
  // start timer, which settles the mails left under way. Shutdown: timers, tray icon and the saved
  // send state.
  void Initialise();
  void Shutdown();
  void OnTimer(TimerId id) { parts_.runLoop.OnTimer(id); }

  // Commands of the panel and the tray menu.
  void StartStopCommand() { parts_.runLoop.StartStopCommand(); }
  void NotifyCommand(Period period) { parts_.summaries.NotifyCommand(period); }
  void OpenCommand(OpenMode mode) { parts_.files.OpenCommand(mode); }
  void SaveOverwriteCommand() { parts_.files.SaveOverwriteCommand(); }
  void SaveAsCommand() { parts_.files.SaveAsCommand(); }
  // Another program asked for a re-read of the configured schedule file.
  void OnExternalUpdate(std::uint32_t value) { parts_.files.OnExternalUpdate(value); }
  void OnMalformedUpdate(const std::string& reason) { parts_.files.OnMalformedUpdate(reason); }
  // The event log wrote a line (queued on the event loop).
  void OnLogLine();
  // A line the windows write themselves: a settings dialog confirmed.
  void WriteLog(const std::string& text) { state_.log.WriteLog("%s", text.c_str()); }

  // The mail settings dialog's test mail, with the dialog's values; see TestMailSender.
  bool StartTestMail(const MailSettings& edited) { return parts_.testMail.Start(edited); }
  std::optional<MailResult> PollTestMail() { return parts_.testMail.Poll(); }
  void CancelTestMail() { parts_.testMail.Cancel(); }

  // What the views show.
  const ScheduleTable& Table() const { return state_.table; }
  // The next reminder to go out, see NextReminderLabel.
  std::string NextReminder() const {
    return NextReminderLabel(state_.table, state_.settings.notice, state_.sendState.Retries().List(),
                             services_.clock.Now());
  }
  const EventLog& Log() const { return state_.log; }
  const Settings& CurrentSettings() const { return state_.settings; }
  LocalTime Now() const { return services_.clock.Now(); }
  const RunLoopState& State() const { return parts_.runLoop.State(); }
  bool IsRunning() const { return parts_.runLoop.State().running; }
  bool IsMailSending() const { return parts_.status.MailSending(); }
  const std::string& CurrentScheduleFile() const { return parts_.files.CurrentScheduleFile(); }

  // A settings dialog's OK: the edited settings replace the current ones and the chosen sections
  // are stored, the SMTP password in the keyring when one answers. False (and logged) when the
  // store did not take every value.
  bool SaveSettings(SettingsSections sections, const Settings& edited);

  // The parts, for the tests that drive one of them as the run loop would.
  ControllerParts& Parts() { return parts_; }

 private:
  // Hands a password of the settings to its keeper; where SaveSettings is to put it now.
  PasswordPlace StorePassword(PasswordKeeper& keeper, SettingsPassword which);

  ControllerServices services_;
  ControllerState& state_;
  ControllerParts parts_;
};

}  // namespace yosmera
