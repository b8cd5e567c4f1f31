// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The once-a-day and once-a-week control times. The settings section "ScheduleControl" remembers
// when the daily processing last started (BatchDateTime) and when the weekly summary was last
// found due (WeekScheduleSend), as text "YYYY/MM/DD hh:mm" in local time.
#include <optional>
#include <string>

#include "common/StoredNames.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "schedule/PeriodListing.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

inline constexpr const char* kControlTimeDefault = "1990/01/01 00:00";

// Reads the control time `name` of the "ScheduleControl" section. A missing value reads as
// "1990/01/01 00:00"; the numbers are taken at the fixed positions of that form. A value whose
// date lies after today (the clock was set back) reads as the current time; the stored value is
// left alone. The weekday field is not filled: nothing reads it.
LocalTime ReadControlTime(const ScheduleTable& table, SettingsStore& store, const Clock& clock,
                          const std::string& name);
void WriteControlTime(SettingsStore& store, const std::string& name, const LocalTime& time);

// True when no daily run has started since the last daily moment: today at `dayScheduleTime`
// (minute of the day) once that has come, else yesterday at that time. No side effect; the
// simulator applies it to its own clock.
bool DailyRunDueAt(const ScheduleTable& table, const LocalTime& lastRun, const LocalTime& now, int dayScheduleTime);

// The daily check of the run loop, on BatchDateTime and the clock. No side effect: the daily
// processing records its run with RecordDailyRun once the steps that must not be lost are done, so
// a run cut short by a crash is run again, and a finished one is not.
bool IsDailyRunDue(const ScheduleTable& table, SettingsStore& store, const Clock& clock, int dayScheduleTime);
// Stores the start of the daily run in BatchDateTime.
void RecordDailyRun(SettingsStore& store, const LocalTime& start);

// The weekly rule, with `sendWeekday` 0 (Sunday) .. 6: the period of the summary to send. From that
// weekday of the current week on, next week unless one was sent since that day; before it, this
// week when last week's send was missed; otherwise none. No side effect; the simulator applies it
// to its own clock.
std::optional<Period> WeeklySendDueAt(const ScheduleTable& table, const LocalTime& lastSend, const LocalTime& now,
                                      int sendWeekday);

// The weekly check of the daily processing, on WeekScheduleSend and the clock, as above. No side
// effect: the daily processing records the send with RecordWeeklySend once the summary is under way.
std::optional<Period> WeeklySendDue(const ScheduleTable& table, SettingsStore& store, const Clock& clock,
                                    int sendWeekday);
// Stores the start of the daily run that sends the weekly summary in WeekScheduleSend.
void RecordWeeklySend(SettingsStore& store, const LocalTime& start);

}  // namespace yosmera
