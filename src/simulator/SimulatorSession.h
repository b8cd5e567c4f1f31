// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notification test as its dialog runs it: the start checks answered through the prompter, a
// run over copies of the table and settings taken when it starts, and the part of the log the
// dialog's view has not shown yet.
#include <cstddef>
#include <string_view>

#include "platform/Prompter.h"
#include "schedule/Calendar.h"
#include "schedule/ScheduleTable.h"
#include "settings/Settings.h"
#include "simulator/NotificationSimulator.h"

namespace yosmera {

// What a view of the log has to do to show the whole log again.
struct LogUpdate {
  bool restart = false;    // a new run emptied the log: empty the view first
  std::string_view added;  // then append this; valid until the log changes
};

class SimulatorSession {
 public:
  // The live table and settings outlive the session; they are read only when a run starts.
  SimulatorSession(const ScheduleTable& liveTable, const Settings& liveSettings, Prompter& prompter);
  SimulatorSession(const SimulatorSession&) = delete;
  SimulatorSession& operator=(const SimulatorSession&) = delete;

  // OK: an end before the start is shown as a message, a long range asks first. A run that starts
  // replays the table and settings as they stand now; the program reloads its table behind a
  // running one (a daily re-read, an update message), and the replay must not mix the two. False
  // when refused: then nothing has changed, a running simulation included.
  bool Begin(const CalendarDate& startDate, const CalendarDate& endDate);

  NotificationSimulator& Simulator() { return simulator_; }
  const NotificationSimulator& Simulator() const { return simulator_; }

  // The log since the last call, so a view appends only the new lines however long the log grows.
  LogUpdate TakeLogUpdate();

 private:
  const ScheduleTable& liveTable_;
  const Settings& liveSettings_;
  Prompter& prompter_;
  ScheduleTable table_;
  Settings settings_;
  NotificationSimulator simulator_{table_, settings_};
  std::size_t shownLength_ = 0;
  bool logRestarted_ = false;
};

}  // namespace yosmera
