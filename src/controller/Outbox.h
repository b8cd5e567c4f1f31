// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mails under way that must go out exactly once: reminders and the daily processing's
// summaries. A mail is put here, and the file written through to the disk, before its host can
// start; it leaves once its end is settled. A start after a crash finds every mail that was under
// way and settles it from what its host recorded in the result log (mail/HostProgress.h). The file
// lies beside the send state; one line per mail:
//   "R <run> <channel> <appointment key> <merge key> <kind> <failures>"   a reminder
//   "S <run> <channel> <period> <daily run> <again>"                     a summary
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/WriteOutcome.h"
#include "mail/HostProgress.h"
#include "schedule/Calendar.h"
#include "schedule/NoticeKind.h"
#include "schedule/PeriodListing.h"

namespace yosmera {

struct ReminderInFlight {
  std::uint64_t appointment = 0;  // AppointmentKey
  std::uint64_t mergeKey = 0;     // AppointmentMergeKey, for an appointment whose contents changed since
  NoticeKind kind{};
  int failures = 0;  // earlier sends of the reminder that the server did not take

  friend bool operator==(const ReminderInFlight&, const ReminderInFlight&) = default;
};

struct SummaryInFlight {
  Period period{};
  MinuteStamp dailyRun = 0;  // the start of the daily run that sends it: the listing's day
  bool again = false;        // sent once more, its first send not having been taken

  friend bool operator==(const SummaryInFlight&, const SummaryInFlight&) = default;
};

struct OutboxEntry {
  RunId run = 0;  // the host's run that sends it now
  std::string channel;
  std::variant<ReminderInFlight, SummaryInFlight> mail;

  friend bool operator==(const OutboxEntry&, const OutboxEntry&) = default;
};

class Outbox {
 public:
  const std::vector<OutboxEntry>& Entries() const { return entries_; }
  // The channel's mail under way; none.
  const OutboxEntry* Find(const std::string& channel) const;
  // Takes the channel's mail, in place of the one it had.
  void Put(OutboxEntry entry);
  void Remove(const std::string& channel);

  // The file beside the send state in `folder`. Load keeps the lines it can read; Save writes the
  // file whole (or removes it when nothing is under way), and the change lasts through a power cut
  // once it returns.
  static std::string FilePath(const std::string& folder);
  void Load(const std::string& folder);
  WriteOutcome Save(const std::string& folder) const;

 private:
  std::vector<OutboxEntry> entries_;
};

}  // namespace yosmera
