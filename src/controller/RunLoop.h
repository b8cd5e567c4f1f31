// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run loop: the start timer that ends the splash and applies the start option, the one-second
// run tick that finds due reminders and starts the daily processing, the mail poll, and the
// start/stop command.
#include <cstdint>
#include <functional>
#include <vector>

#include "controller/AppContext.h"
#include "controller/ControllerView.h"
#include "controller/DailyProcessor.h"
#include "controller/ReminderSender.h"
#include "controller/StatusDisplay.h"
#include "mail/MailCtrl.h"
#include "platform/Prompter.h"
#include "platform/TimerHost.h"
#include "schedule/DueSearch.h"

namespace yosmera {

inline constexpr int kStartTimer = 102;  // once, 3 s after start: ends the splash
inline constexpr int kRunTimer = 104;    // while notification runs: once in each ten-second slot
inline constexpr int kPollTimer = 105;   // every 2 s while a mail is under way: watches the channels

inline constexpr int kStartTimerMs = 3000;
inline constexpr int kRunTimerMs = 1000;  // from the start (or the end of the wait) to the first tick
inline constexpr int kPollTimerMs = 2000;
inline constexpr int kSlotSeconds = 10;
inline constexpr int kStartupWaitSeconds = 60;
inline constexpr int kRemindersPerHour = 6;

struct RunLoopState {
  std::int32_t runState = 0;  // 1 while notification runs
  std::int32_t startupWaitSeconds = 0;
  std::int32_t lastTickSlot = -1;
  std::int32_t hourlySendCount = 0;
  std::int32_t hourlySendHour = -1;
  bool mailFailedThisHour = false;  // a reminder's mail could not be started: try again next hour
};

// A mail channel the poll watches, with the log line of its failure and who wants to know when
// its mail has ended (Poll's result).
struct WatchedChannel {
  CMailCtrl& channel;
  const char* failure;
  std::function<void(int result)> finished = {};
};

class RunLoop {
 public:
  struct Parts {
    TimerHost& timers;
    Prompter& prompter;
    ControllerView& view;
    StatusDisplay& status;
    ReminderSender& reminders;
    DailyProcessor& daily;
  };

  // `startAtOnce`: the start timer starts notification without asking and without the wait,
  // whatever the start option says (for a runner nobody watches).
  RunLoop(AppContext& context, const Parts& parts, std::vector<WatchedChannel> watched, bool startAtOnce);

  void ArmStartTimer();
  void StopTimers();
  void OnTimer(int id);
  void StartStopCommand();

  const RunLoopState& State() const { return state_; }

 private:
  void OnStartTimer();
  void ApplyStartOption();
  void OnRunTick();
  void OnPollTimer();
  void StartNotification(const char* firstLine);
  // The next tick comes early in the next ten-second slot of the clock, so an idle program wakes
  // once a slot and a reminder leaves in the slot it left in when the tick came every second.
  void ArmForNextSlot();
  void WatchMail();
  // One more reminder this hour, with SendReminderMail's result.
  void CountReminder(int sendResult);

  AppContext& context_;
  Parts parts_;
  std::vector<WatchedChannel> watched_;
  bool startAtOnce_;
  DueSearch dueSearch_;
  RunLoopState state_;
  bool pollArmed_ = false;
};

}  // namespace yosmera
