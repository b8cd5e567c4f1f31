// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/ReminderRetries.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string_view>

#include "common/FolderPath.h"
#include "common/FormatText.h"
#include "common/TextFile.h"
#include "schedule/SendState.h"

namespace yosmera {
namespace {

// One line's capacity, both for writing a line and as the read limit.
constexpr std::size_t kLineUnits = 80;

}  // namespace

// A reminder is named by appointment key and kind alone; failures and due time play no part in the
// match.
std::vector<ReminderRetry>::iterator ReminderRetries::Find(const ReminderRetry& retry) {
  return std::find_if(list_.begin(), list_.end(), [&retry](const ReminderRetry& listed) {
    return listed.appointment == retry.appointment && listed.kind == retry.kind;
  });
}

std::optional<ReminderRetry> ReminderRetries::AddFailure(ReminderRetry retry, MinuteStamp now) {
  // A reminder already listed keeps its try, so the same failure told twice does not advance its
  // count.
  if (const auto listed = Find(retry); listed != list_.end()) return *listed;
  // With three waits, a retry whose failures are 3 or more gets no further try.
  if (retry.failures >= static_cast<int>(kRetryWaitMinutes.size())) return std::nullopt;
  // The count indexes the wait: failures 0 at minute 600 gives due 605 and failures 1; failures 1
  // gives now + 15, failures 2 now + 30.
  retry.due = now + kRetryWaitMinutes[static_cast<std::size_t>(retry.failures)];
  ++retry.failures;
  list_.push_back(retry);
  return retry;
}

void ReminderRetries::PutBack(const ReminderRetry& retry) {
  if (Find(retry) == list_.end()) list_.push_back(retry);
}

// Only the earliest try is checked against now; of tries due at the same minute the first listed
// wins.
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
  ReadListFile(FilePath(folder), kLineUnits, [this](const std::string& line) {
    ReminderRetry retry;
    unsigned kind = 0;
    char end = 0;
    // The newline must follow the due minute directly, so a cut or padded line is dropped.
    if (std::sscanf(line.c_str(), "%16" SCNx64 " %u %d %d%c", &retry.appointment, &kind, &retry.failures, &retry.due,
                    &end) == 5 &&
        end == '\n') {
      retry.kind = static_cast<NoticeKind>(kind);
      list_.push_back(retry);
    }
  });
}

WriteOutcome ReminderRetries::Save(const std::string& folder) const {
  std::string text;
  for (const ReminderRetry& retry : list_) {
    text += FormatText(kLineUnits, "%016" PRIx64 " %u %d %d\n", retry.appointment, unsigned{retry.kind}, retry.failures,
                       retry.due);
  }
  return SaveListFile(folder, FilePath(folder), text);
}

}  // namespace yosmera
