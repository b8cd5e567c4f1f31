// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calendar module (yosmera-calendar.so) as the programs see it. It holds the iCalendar reader
// and writer and the fetches from calendar servers, with the libraries they need (iCalendar, HTTP,
// XML and the many that those load in turn). Loading those takes several times longer than a whole
// run over a schedule file, so a program loads the module only when it first reads or writes a
// calendar. The module and the programs are built together from the same sources.
#include <memory>
#include <optional>
#include <string>

#include "calendar/ScheduleSources.h"
#include "schedule/ScheduleSource.h"

namespace yosmera {

class CalendarModule {
 public:
  virtual ~CalendarModule() = default;
  // The source of an iCalendar file, or of the calendar on a server when IsCalendarAddress(name).
  virtual std::unique_ptr<ScheduleSource> OpenCalendar(const std::string& name, const ScheduleSourceOptions& options,
                                                       ServerCalendarMemo& memo) const = 0;
  // The table written to the file as iCalendar; nothing when it would be too large to read back.
  virtual std::optional<WriteOutcome> WriteCalendar(ScheduleTable& table, const std::string& path, SettingsStore& store,
                                                    const LocalTime& now) const = 0;
};

// The one function the module exports; it gives the module's CalendarModule, which lasts as long as
// the process.
inline constexpr const char* kCalendarModuleEntry = "yosmera_calendar_module";

// The module at `path`, loaded on its first use and kept until the process ends (the sources it
// made may be in use until then); nullptr, and why in the user's words, when it cannot be loaded.
const CalendarModule* LoadCalendarModule(const std::string& path, std::string& failure);

}  // namespace yosmera
