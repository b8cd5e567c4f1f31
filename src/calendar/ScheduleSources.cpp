// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/ScheduleSources.h"

#include <utility>

#include "calendar/ICalendarReader.h"
#include "schedule/ScheduleCsvReader.h"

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
      : server_{std::move(address), options.user, options.password, options.caFile}, options_(options), memo_(memo) {}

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

}  // namespace

std::unique_ptr<ScheduleSource> OpenScheduleSource(const std::string& name, const ScheduleSourceOptions& options,
                                                   ServerCalendarMemo& memo) {
  if (IsCalendarAddress(name)) return std::make_unique<ServerCalendarSource>(name, options, memo);
  if (IsICalendarFileName(name)) return std::make_unique<ICalendarFileSource>(name, options);
  return std::make_unique<CsvScheduleSource>(name, options.dropBefore);
}

std::string ScheduleNameForLog(const std::string& name) { return IsCalendarAddress(name) ? AddressForLog(name) : name; }

LoadResult LoadScheduleFile(const std::string& name, ScheduleTable& table, LoadMode mode,
                            const ScheduleSourceOptions& options, ServerCalendarMemo& memo) {
  LoadResult result = LoadSchedule(*OpenScheduleSource(name, options, memo), table, mode);
  // The table no longer holds what the server's calendar gave at its last load.
  if (result.Succeeded() && !IsCalendarAddress(name)) memo.loadedWindow.reset();
  return result;
}

}  // namespace yosmera
