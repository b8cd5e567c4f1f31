// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reminders whose mail the server did not take, tried again a few times over the following hour.
// The list is kept in a file beside the send state, so that a restart goes on with it. An
// appointment is named by a key over its contents, which outlives its place in the table across
// purges and re-reads.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/StoredNames.h"
#include "common/WriteOutcome.h"
#include "controller/AppointmentKeys.h"
#include "schedule/Calendar.h"
#include "schedule/DueSearch.h"
#include "schedule/ScheduleRecord.h"

namespace yosmera {

// The wait before the first, second and third retry, in minutes after the failure before it.
inline constexpr std::array<int, 3> kRetryWaitMinutes{5, 15, 30};

struct ReminderRetry {
  std::uint64_t appointment = 0;  // AppointmentKey of the record
  NoticeKind kind{};
  int failures = 0;     // sends of the reminder that the server did not take
  MinuteStamp due = 0;  // the next try, not before this minute

  friend bool operator==(const ReminderRetry&, const ReminderRetry&) = default;
};

class ReminderRetries {
 public:
  // One more send of `retry`'s reminder failed at `now`: its next try joins the list and is
  // returned, or nothing when it has had all its retries. A reminder already on the list keeps the
  // try it has there, which is returned: telling the same failure twice adds nothing.
  std::optional<ReminderRetry> AddFailure(ReminderRetry retry, MinuteStamp now);
  // A try whose mail never started goes back on the list as it was, unless the reminder is on it.
  void PutBack(const ReminderRetry& retry);
  // Removes and returns the try whose time has come, the one due earliest first.
  std::optional<ReminderRetry> TakeDue(MinuteStamp now);
  const std::vector<ReminderRetry>& List() const { return list_; }

  // The list's file beside the send state in `folder`. Load keeps what it can read and drops
  // lines it cannot; Save removes the file for an empty list, and the change lasts through a power
  // cut once it returns.
  static std::string FilePath(const std::string& folder);
  void Load(const std::string& folder);
  WriteOutcome Save(const std::string& folder) const;

 private:
  std::vector<ReminderRetry>::iterator Find(const ReminderRetry& retry);

  std::vector<ReminderRetry> list_;
};

}  // namespace yosmera
