#pragma once
// The program's logic without a toolkit: start-up and shutdown, the run loop's three timers, the
// reminder and summary mails, the daily processing, and the schedule file commands. The user
// interface (or the headless runner) forwards timers, commands and messages here and shows what
// the controller tells its view.
#include <cstdint>
#include <optional>
#include <string>

#include "controller/AppContext.h"
#include "controller/ControllerView.h"
#include "mail/MailCtrl.h"
#include "platform/Prompter.h"
#include "platform/TimerHost.h"
#include "schedule/ControlTime.h"
#include "schedule/DueSearch.h"
#include "schedule/PeriodListing.h"
#include "schedule/ScheduleCsvReader.h"
#include "schedule/ScheduleCsvWriter.h"

namespace yosmera {

inline constexpr int kStartTimer = 102;  // once, 3 s after start: ends the splash
inline constexpr int kRunTimer = 104;    // every second while notification runs
inline constexpr int kPollTimer = 105;   // every 2 s for the whole run: watches the mail channels

inline constexpr int kStartTimerMs = 3000;
inline constexpr int kRunTimerMs = 1000;
inline constexpr int kPollTimerMs = 2000;
inline constexpr int kStartupWaitSeconds = 60;
inline constexpr int kRemindersPerHour = 6;
inline constexpr int kMailTimeoutSeconds = 60;

// The services the controller is built with; all outlive it.
struct ControllerServices {
  const Clock& clock;
  SettingsStore& store;
  TimerHost& timers;
  Prompter& prompter;
  ControllerView& view;
  ProcessLauncher& launcher;
  std::string mailHostPath;   // the script host that delivers the mails
  std::string currentFolder;  // the process's current folder
};

struct RunLoopState {
  std::int32_t runState = 0;  // 1 while notification runs
  std::int32_t startupWaitSeconds = 0;
  bool mailSending = false;
  std::int32_t lastTickSlot = -1;
  std::int32_t hourlySendCount = 0;
  std::int32_t hourlySendHour = -1;
};

enum class OpenMode { New, Add, Update };

class Controller {
 public:
  explicit Controller(const ControllerServices& services);

  // Start-up after the window exists: settings, first log line, restored state, status texts,
  // and the start timer. Shutdown: timers, tray icon and the saved send state.
  void Initialise();
  void Shutdown();

  void OnTimer(int id);

  // Commands of the panel and the tray menu.
  void StartStopCommand();
  void NotifyCommand(Period period);
  void OpenCommand(OpenMode mode);
  void SaveOverwriteCommand();
  void SaveAsCommand();
  // Another program asked for a re-read of the configured schedule file.
  void OnExternalUpdate(std::uint32_t value);
  // An update message that was not well formed: logged, never acted on.
  void OnMalformedUpdate(const std::string& reason);
  // The event log wrote a line (queued on the event loop).
  void OnLogLine();

  AppContext& Context() { return context_; }
  const RunLoopState& State() const { return state_; }
  const std::string& CurrentScheduleFile() const { return currentScheduleFile_; }

  // Shared by the reminder, the daily processing and the summaries.
  int SendReminderMail(const DueNotice& notice);
  void RunDailyProcessing();
  int SendPeriodSummary(CMailCtrl& channel, Period period, bool unattended);
  void ReportLoadError(int result, bool showBox);
  void CheckLoadedBodies(bool showBox);

 private:
  void OnStartTimer();
  void OnRunTick();
  void OnPollTimer();
  void StartNotification(const char* firstLine);

  void ShowRunState();
  void ShowMailState();
  void ShowDataState();
  void MarkMailSending();

  // The common fields of a mail on `channel`: sender, server, signature, work folder.
  void FillSenderAndServer(CMailCtrl& channel) const;
  // Writes the backup of the table into the work folder, logging a failure.
  void WriteBackup();
  // The check pass, then the real one in `mode`, with the setting for past appointments.
  int LoadConfiguredWay(const std::string& path, LoadMode mode);
  void SaveSendStateNow();

  ControllerServices services_;
  AppContext context_;
  std::string currentScheduleFile_;
  CMailCtrl reminderChannel_;
  CMailCtrl weeklyChannel_;
  CMailCtrl dailyChannel_;
  CMailCtrl requestChannel_;
  RunLoopState state_;
};

}  // namespace yosmera
