// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock of the notification test: the simulator replays the due search minute by minute over
// a range of days on a clock of its own, with its own sent marks, so the real notifier's state is
// never touched and nothing is written to disk.
#include <cstdint>
#include <vector>

#include "platform/Clock.h"
#include "schedule/DueSearch.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

// Everything a simulation keeps between its minutes; the table itself is only read.
struct SimulationState {
  LocalTime SimNow;                         // the simulation clock
  LocalTime SimEnd;                         // the last day of the simulation
  LocalTime SimLastDailyRun;                // stands in for the last daily run
  LocalTime SimLastWeeklySend;              // stands in for the last weekly send
  std::vector<std::uint16_t> SimSentKinds;  // per record, by table position: the kinds "sent"
  NextDueIndex SimIndex;                    // lets a minute in which nothing can be due pass at once
};

// Starts a simulation of `table`: the simulated now, last daily run and last weekly send become
// `start`, the simulated end becomes `end`, every record's SimSentKinds and the cursor become 0.
// `start` must carry the weekday of its date; the clock carries it along from there.
void StartSimulationClock(SimulationState& state, const ScheduleTable& table, const LocalTime& start,
                          const LocalTime& end);

enum class ClockStep {
  SameDay,
  NewDay,  // the step began a new day
  Over,    // the simulated day has passed the end's day: the simulation is over
};

// Moves the simulated now on by one minute, carrying into hour, day (and weekday), month and year;
// `now` receives the simulated now after the step.
ClockStep AdvanceSimulationClock(SimulationState& state, const Calendar& calendar, LocalTime& now);

// The due search at the simulated now: records are tried in table order from the first, each
// against its SimSentKinds; the first due kind is added to SimSentKinds and returned. Nothing is
// written to disk. Index -1 when nothing is due.
DueNotice FindSimulatedDueNotice(SimulationState& state, const ScheduleTable& table, const DueSettings& settings);

}  // namespace yosmera
