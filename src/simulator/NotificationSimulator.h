// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notification test: replays, minute by minute over a range of days, what the run loop would
// do (the daily processing with its summary titles, one due search per minute, the hourly limit
// and the body check) and writes each result as a log line instead of sending it. It only reads
// the table and keeps its own clock and sent marks, so the real notifier's state is never touched,
// and it writes no file. A simulated power switch lets the clock run on without searching, to
// show what is caught up after power-on.
#include <cstdint>
#include <string>

#include "platform/Clock.h"
#include "schedule/Calendar.h"
#include "schedule/DueSearch.h"
#include "schedule/PeriodListing.h"
#include "schedule/ScheduleTable.h"
#include "settings/Settings.h"
#include "simulator/SimulationClock.h"

namespace yosmera {

enum class TestRunStart {
  Started,
  EndBeforeStart,        // show kEndBeforeStartMessage
  LongRangeUnconfirmed,  // ask kLongRangeQuestion, then begin confirmed
};

inline constexpr const char* kEndBeforeStartMessage = "終了日付が開始日付より前の日になっています。";
inline constexpr const char* kLongRangeQuestion = "指定の日数は処理が長くなります。続行しますか？";

// Ranges with more days than this between start and end take long in the dialog: one simulated
// hour per 200 ms tick.
inline constexpr int kLongRangeDays = 31;
inline constexpr int kStepsPerTick = 60;

// What the dialog does after a tick.
struct TickResult {
  bool textsChanged = false;  // the log or the hour text changed: push them into the controls
  bool scrollToEnd = false;   // a new simulated day began: scroll the log to its end
};

class NotificationSimulator {
 public:
  // The settings are read afresh at every simulated minute.
  NotificationSimulator(const ScheduleTable& table, const Settings& settings);

  // Starts a simulation from the start date 00:00 to the end date 23:59 (valid dates of
  // 1900..2099); a running one starts again. Refused when the end lies before the start, or when
  // more than kLongRangeDays lie between the dates and the caller has not confirmed; a refused
  // start changes nothing.
  TestRunStart BeginTestRun(const CalendarDate& startDate, const CalendarDate& endDate, bool longRangeConfirmed);

  // One tick of the dialog's timer: up to kStepsPerTick simulated minutes, fewer when the
  // simulation ends. Does nothing while no simulation runs.
  TickResult Tick();
  // One simulated minute; nothing while no simulation runs.
  void Step();
  // The rest of the simulation at once.
  void RunToEnd();
  // STOP: the simulation halts where it is and the log says so.
  void Stop();
  // The power switch; it works with and without a running simulation.
  void TogglePower();

  bool IsRunning() const { return running_; }
  bool IsPowerOff() const { return powerOff_; }
  // The switch's caption: "電源OFF" while the simulated power is on, "電源ON" while it is off.
  const char* PowerButtonCaption() const;
  const std::string& LogText() const { return log_; }
  // The simulated date and hour; empty until a simulation begins.
  const std::string& HourText() const { return hourText_; }
  // The simulated now; meaningful once a simulation has begun.
  const LocalTime& Now() const { return now_; }

 private:
  void StepPoweredOn();
  void RunDailyProcessing(const LocalTime& t);
  void AppendTitleLine(const LocalTime& t, Period period);
  void ReportNotice(const DueNotice& notice, const LocalTime& t, const DueSettings& due);
  // Advances the clock; false (after the finish line) when the simulation has ended.
  bool AdvanceClock(bool bannerOnNewDay);
  void ShowHourIfChanged();
  void ShowHour();
  void Append(const std::string& line);

  const ScheduleTable& table_;
  const Settings& settings_;
  SimulationState state_;
  std::string log_;
  std::string hourText_;
  LocalTime now_;
  bool running_ = false;
  bool powerOff_ = false;
  std::int32_t noticesThisHour_ = 0;
  std::int32_t counterHour_ = -1;
  std::int16_t shownHour_ = 0;
  TickResult tick_;
};

}  // namespace yosmera
