// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state that outlives a restart, in the work folder: the send-state pair and, beside it, the
// retry list and the mails under way. Every save that fails is logged with its reason; what was
// saved before stays on disk.
#include "controller/Outbox.h"
#include "controller/ReminderRetries.h"
#include "log/EventLog.h"
#include "platform/SettingsStore.h"
#include "schedule/ScheduleTable.h"
#include "schedule/SendState.h"

namespace yosmera {

class SendStateKeeper {
 public:
  SendStateKeeper(SettingsStore& store, EventLog& log) : store_(store), log_(log) {}

  SendStateFiles& Files() { return files_; }
  const SendStateFiles& Files() const { return files_; }
  ReminderRetries& Retries() { return retries_; }
  const ReminderRetries& Retries() const { return retries_; }
  Outbox& MailsUnderWay() { return outbox_; }

  // The table written whole beside its sent marks, the retry list and the mails under way; false
  // when the pair was not saved.
  bool Save(ScheduleTable& table);
  // Whether the last save of the pair, in this run or an earlier one, failed.
  bool LastSaveFailed() const;
  // The retry list alone, after it changed.
  bool SaveRetries();
  // The mails under way, after they changed; false when they were not saved.
  bool SaveMailsUnderWay();

 private:
  SettingsStore& store_;
  EventLog& log_;
  SendStateFiles files_;
  ReminderRetries retries_;
  Outbox outbox_;
};

}  // namespace yosmera
