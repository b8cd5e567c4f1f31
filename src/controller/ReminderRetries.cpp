// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/ReminderRetries.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <string_view>

#include "common/ContentHash.h"
#include "common/FileOperationHook.h"
#include "common/FolderPath.h"
#include "common/FormatText.h"
#include "common/TextFile.h"
#include "schedule/SendState.h"

namespace yosmera {
namespace {

constexpr std::size_t kLineUnits = 80;

}  // namespace

std::uint64_t AppointmentKey(const ScheduleRecord& record) {
  ContentHash key;
  for (const std::int64_t value :
       {std::int64_t{record.StartStamp}, std::int64_t{record.EndHour}, std::int64_t{record.EndMinute},
        std::int64_t{record.LeadMinutes}, std::int64_t{record.LeadDays}, std::int64_t{record.Methods},
        std::int64_t{static_cast<std::uint16_t>(record.Options & ~LoadMark)}}) {
    key.Add(value);
  }
  for (const std::string* text : {&record.Subject, &record.Body, &record.To, &record.Cc, &record.Bcc}) {
    key.Add(*text);
  }
  return key.Value();
}

std::optional<ReminderRetry> ReminderRetries::AddFailure(ReminderRetry retry, MinuteStamp now) {
  if (retry.failures >= static_cast<int>(kRetryWaitMinutes.size())) return std::nullopt;
  retry.due = now + kRetryWaitMinutes[static_cast<std::size_t>(retry.failures)];
  ++retry.failures;
  list_.push_back(retry);
  return retry;
}

std::optional<ReminderRetry> ReminderRetries::TakeDue(MinuteStamp now) {
  const auto earliest = std::min_element(list_.begin(), list_.end(),
                                         [](const ReminderRetry& a, const ReminderRetry& b) { return a.due < b.due; });
  if (earliest == list_.end() || earliest->due > now) return std::nullopt;
  const ReminderRetry taken = *earliest;
  list_.erase(earliest);
  return taken;
}

std::string ReminderRetries::FilePath(const std::string& folder) {
  return PathInFolder(folder, std::string(kSendStateFileName) + "." + kRetryListSuffix);
}

void ReminderRetries::Load(const std::string& folder) {
  list_.clear();
  TextFileReader reader;
  if (!reader.Open(FilePath(folder))) return;
  std::string line;
  while (reader.ReadPiece(kLineUnits, line) != ReadResult::EndOfFile) {
    ReminderRetry retry;
    unsigned kind = 0;
    char end = 0;
    if (std::sscanf(line.c_str(), "%16" SCNx64 " %u %d %d%c", &retry.appointment, &kind, &retry.failures, &retry.due,
                    &end) == 5 &&
        end == '\n') {
      retry.kind = static_cast<NoticeKind>(kind);
      list_.push_back(retry);
    }
  }
}

WriteOutcome ReminderRetries::Save(const std::string& folder) const {
  if (list_.empty()) {
    const std::string path = FilePath(folder);
    // A read-only folder refuses even the removal of a file that is not there: nothing to save.
    if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT) return WriteOutcome::Done();
    CountFileOperation();
    const bool removed = std::remove(path.c_str()) == 0 || errno == ENOENT;
    return removed ? WriteOutcome::Done() : WriteOutcome::Failed(errno);
  }
  std::string text;
  for (const ReminderRetry& retry : list_) {
    text += FormatText(kLineUnits, "%016" PRIx64 " %u %d %d\n", retry.appointment, unsigned{retry.kind}, retry.failures,
                       retry.due);
  }
  return WriteTextFile(FilePath(folder), text, FileAccess::OwnerOnly);
}

}  // namespace yosmera
