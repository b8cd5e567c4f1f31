// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar module: the schedule sources of iCalendar files and of calendars on servers, and the
// iCalendar writer, behind the one function that the programs look up when they load the module.
#include <utility>

#include "calendar/CalendarFetch.h"
#include "calendar/CalendarModule.h"
#include "calendar/CalendarNames.h"
#include "calendar/ICalendarReader.h"
#include "calendar/ICalendarWriter.h"

namespace yosmera {
namespace {

// A calendar's records, already in start order and within the limit, committed one by one.
LoadResult Commit(ICalendarRecords read, ScheduleCommit& commit) {
  LoadResult result;
  if (read.failure) {
    result = LoadResult::Unreadable(std::move(*read.failure));
  } else {
    commit.Begin();
    for (ScheduleRecord& record : read.records) {
      if (!commit.Take(std::move(record))) {
        result = LoadResult::TooMany(0);
        break;
      }
    }
  }
  result.logLines = std::move(read.logLines);
  return result;
}

ICalendarReadOptions ReadOptions(const ScheduleSourceOptions& options, const ScheduleCommit& commit,
                                 BodyMarks bodyMarks) {
  return {options.window, commit.Mode() == LoadMode::Check ? std::nullopt : options.dropBefore, bodyMarks};
}

class ICalendarFileSource final : public ScheduleSource {
 public:
  ICalendarFileSource(std::string path, const ScheduleSourceOptions& options)
      : path_(std::move(path)), options_(options) {}

  LoadResult ReadInto(ScheduleCommit& commit) override {
    const Calendar& calendar = commit.Table().Calendar();
    return Commit(ReadICalendarFile(path_, calendar, ReadOptions(options_, commit, BodyMarks::Follow)), commit);
  }

 private:
  const std::string path_;
  const ScheduleSourceOptions& options_;
};

// Others write into a calendar on a server, so the marks of its bodies are disarmed.
class ServerCalendarSource final : public ScheduleSource {
 public:
  ServerCalendarSource(std::string address, const ScheduleSourceOptions& options, ServerCalendarMemo& memo)
      : server_{std::move(address), options.user, options.password, options.calendars.caFile},
        options_(options),
        memo_(memo) {}

  LoadResult ReadInto(ScheduleCommit& commit) override {
    const Calendar& calendar = commit.Table().Calendar();
    const FetchedCalendar fetched = FetchCalendar(server_, calendar, options_.window, memo_.fetch);
    if (fetched.failure) return LoadResult::Unreadable(*fetched.failure);
    // The window moves with the day: the kept text is read again once it has moved.
    if (fetched.unchanged && memo_.loadedWindow == options_.window) return {LoadStatus::Unchanged, 0, {}, {}};
    LoadResult result =
        Commit(ReadICalendarRecords(fetched.text, calendar, ReadOptions(options_, commit, BodyMarks::Disarm)), commit);
    const bool loaded = result.status == LoadStatus::Loaded && commit.Mode() != LoadMode::Check;
    memo_.loadedWindow = loaded ? std::optional(options_.window) : std::nullopt;
    return result;
  }

 private:
  const CalendarServer server_;
  const ScheduleSourceOptions& options_;
  ServerCalendarMemo& memo_;
};

class Calendars final : public CalendarModule {
 public:
  std::unique_ptr<ScheduleSource> OpenCalendar(const std::string& name, const ScheduleSourceOptions& options,
                                               ServerCalendarMemo& memo) const override {
    if (IsCalendarAddress(name)) return std::make_unique<ServerCalendarSource>(name, options, memo);
    return std::make_unique<ICalendarFileSource>(name, options);
  }

  std::optional<WriteOutcome> WriteCalendar(ScheduleTable& table, const std::string& path, SettingsStore& store,
                                            const LocalTime& now) const override {
    return WriteICalendarFile(table, path, store, now);
  }
};

}  // namespace
}  // namespace yosmera

// Everything else in the module stays inside it.
extern "C" [[gnu::visibility("default")]] const yosmera::CalendarModule* yosmera_calendar_module() {
  static const yosmera::Calendars calendars;
  return &calendars;
}
