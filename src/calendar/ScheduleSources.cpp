// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/ScheduleSources.h"

#include <cerrno>

#include "calendar/CalendarModule.h"
#include "calendar/CalendarNames.h"
#include "schedule/ScheduleCsvReader.h"
#include "schedule/ScheduleCsvWriter.h"

namespace yosmera {
namespace {

// A name goes to the calendar module when it is a server address or an iCalendar file name; every
// other name is read as a CSV schedule file.
bool IsCalendar(const std::string& name) { return IsCalendarAddress(name) || IsICalendarFileName(name); }

}  // namespace

// Only server addresses pass through AddressForLog; a file path is shown as it stands.
std::string ScheduleNameForLog(const std::string& name) { return IsCalendarAddress(name) ? AddressForLog(name) : name; }

LoadResult LoadScheduleFile(const std::string& name, ScheduleTable& table, LoadMode mode,
                            const ScheduleSourceOptions& options, ServerCalendarMemo& memo) {
  LoadResult result;
  if (IsCalendar(name)) {
    std::string failure;
    // The module is loaded only on this branch, so CSV schedules load even where the calendar
    // module is absent.
    const CalendarModule* calendars = LoadCalendarModule(options.calendars.modulePath, failure);
    // The loader's own failure text becomes the reason the Unreadable result gives.
    if (!calendars) return LoadResult::Unreadable(failure);
    // The memo goes to the opened calendar, so a server calendar can reuse what its earlier fetch
    // and load kept.
    result = LoadSchedule(*calendars->OpenCalendar(name, options, memo), table, mode);
  } else {
    // Here dropBefore is handed to the CSV source directly; a calendar gets it inside the options
    // instead.
    CsvScheduleSource source(name, options.dropBefore);
    result = LoadSchedule(source, table, mode);
  }
  // The table no longer holds what the server's calendar gave at its last load.
  if (result.Succeeded() && !IsCalendarAddress(name)) memo.loadedWindow.reset();
  return result;
}

std::optional<WriteOutcome> SaveScheduleFile(const std::string& path, ScheduleTable& table, SettingsStore& store,
                                             const LocalTime& now, const CalendarSupport& calendars) {
  // Any path that is not an iCalendar file name goes to the CSV writer without touching the
  // calendar module.
  if (!IsICalendarFileName(path)) return WriteScheduleCsv(table, path, store);
  std::string failure;
  const CalendarModule* module = LoadCalendarModule(calendars.modulePath, failure);
  // The loader's failure text is dropped; the caller sees only ELIBACC.
  if (!module) return WriteOutcome::Failed(ELIBACC);
  // An empty result comes from WriteCalendar itself.
  return module->WriteCalendar(table, path, store, now);
}

}  // namespace yosmera
