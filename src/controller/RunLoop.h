// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run loop: the start timer that ends the splash, settles the mails an earlier run left under
// way and applies the start option, the run tick that comes once in each ten-second slot of the
// clock to find due reminders and start the daily processing, the mail poll, and the start/stop
// command.
#include <functional>
#include <vector>

#include "controller/ControllerView.h"
#include "controller/DailyProcessor.h"
#include "controller/EndedMail.h"
#include "controller/Outbox.h"
#include "controller/ReminderSender.h"
#include "controller/StatusDisplay.h"
#include "log/EventLog.h"
#include "mail/MailChannel.h"
#include "platform/Clock.h"
#include "platform/ProcessLauncher.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/TimerHost.h"
#include "schedule/DueSearch.h"
#include "schedule/ScheduleTable.h"
#include "settings/Settings.h"

namespace yosmera {

inline constexpr int kStartTimerMs = 3000;
inline constexpr int kRunTimerMs = 1000;  // from the start (or the end of the wait) to the first tick
inline constexpr int kPollTimerMs = 2000;
inline constexpr int kSlotSeconds = 10;
inline constexpr int kStartupWaitSeconds = 60;
inline constexpr int kRemindersPerHour = 6;

struct RunLoopState {
  bool running = false;      // notification runs
  bool startupWait = false;  // the first minute after an automatic start passes before the first tick
  int lastTickSlot = -1;
  int hourlySendCount = 0;
  int hourlySendHour = -1;
  bool mailFailedThisHour = false;  // a reminder's mail could not be started: try again next hour
};

// A mail channel the poll watches, with the log line of its failure and who wants to know when
// its mail has ended (also when one an earlier run left under way is found ended).
struct WatchedChannel {
  MailChannel& channel;
  const char* failure;
  std::function<EndedMail(const MailResult&)> finished = {};
};

class RunLoop {
 public:
  struct Uses {
    const Settings& settings;
    ScheduleTable& table;
    const Outbox& mailsUnderWay;  // those an earlier run left, settled at the start
    ProcessLauncher& launcher;    // whose hosts of an earlier run may still run
    SettingsStore& store;         // the record of the last daily run
    const Clock& clock;
    EventLog& log;
    TimerHost& timers;
    Prompter& prompter;
    ControllerView& view;
    StatusDisplay& status;
    ReminderSender& reminders;
    DailyProcessor& daily;
  };

  // `startAtOnce`: the start timer starts notification without asking and without the wait,
  // whatever the start option says (for a runner nobody watches).
  RunLoop(const Uses& uses, std::vector<WatchedChannel> watched, bool startAtOnce);

  void ArmStartTimer();
  void StopTimers();
  void OnTimer(TimerId id);
  void StartStopCommand();

  const RunLoopState& State() const { return state_; }

 private:
  void OnStartTimer();
  // Before the first search: waits (a minute at most) for the hosts an earlier run of the program
  // left running, then takes the end of each mail it left under way as the poll takes an end.
  void SettleMailsUnderWay();
  void ApplyStartOption();
  void OnRunTick();
  void OnPollTimer();
  void MailEnded(const WatchedChannel& watched, const MailResult& result);
  void StartNotification(const char* firstLine);
  // The next tick comes early in the next ten-second slot of the clock, so an idle program wakes
  // once a slot and a reminder leaves in the slot it left in when the tick came every second.
  void ArmForNextSlot();
  void WatchMail();
  // One more reminder this hour, with how its start went.
  void CountReminder(ReminderStart start);

  Uses uses_;
  std::vector<WatchedChannel> watched_;
  bool startAtOnce_;
  DueSearch dueSearch_;
  RunLoopState state_;
  bool pollArmed_ = false;
};

}  // namespace yosmera
