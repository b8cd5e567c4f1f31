// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/SimulatorSession.h"

namespace yosmera {

// table_ and settings_ copy the live ones here, and simulator_, declared after them, binds to
// these copies, so it never reads the live objects.
SimulatorSession::SimulatorSession(const ScheduleTable& liveTable, const Settings& liveSettings, Prompter& prompter)
    : liveTable_(liveTable),
      liveSettings_(liveSettings),
      prompter_(prompter),
      table_(liveTable),
      settings_(liveSettings) {}

bool SimulatorSession::Begin(const CalendarDate& startDate, const CalendarDate& endDate) {
  // A throwaway engine judges the dates, so a refused start cannot disturb the running one.
  NotificationSimulator judge(liveTable_, liveSettings_);
  // Passing false makes the judge report a long range instead of starting, so the prompter can
  // ask.
  const TestRunStart verdict = judge.BeginTestRun(startDate, endDate, false);
  if (verdict == TestRunStart::EndBeforeStart) {
    prompter_.ShowMessage(kEndBeforeStartMessage);
    return false;
  }
  if (verdict == TestRunStart::LongRangeUnconfirmed && !prompter_.AskOkCancel(kLongRangeQuestion)) return false;

  // Assigning into the copies the simulator already refers to gives the new run the table and
  // settings as they stand now.
  table_ = liveTable_;
  settings_ = liveSettings_;
  // Confirmed is passed as true because the judge has already settled both refusals for these
  // dates.
  simulator_.BeginTestRun(startDate, endDate, true);
  logRestarted_ = true;
  return true;
}

LogUpdate SimulatorSession::TakeLogUpdate() {
  LogUpdate update;
  // A restart sets shownLength_ back to 0, so the whole new log is handed over after the view
  // empties itself.
  if (logRestarted_) {
    update.restart = true;
    shownLength_ = 0;
    logRestarted_ = false;
  }
  const std::string& log = simulator_.LogText();
  // The view points into the simulator's log and is cut after what the last call already returned.
  update.added = std::string_view(log).substr(shownLength_);
  shownLength_ = log.size();
  return update;
}

}  // namespace yosmera
