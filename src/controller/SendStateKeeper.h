// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state that outlives a restart, in the work folder: the send-state pair and, beside it, the
// retry list. Every save that fails is logged with its reason; what was saved before stays on disk.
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

  // The table written whole beside its sent marks, and the retry list; false when the pair was not
  // saved.
  bool Save(ScheduleTable& table);
  // The retry list alone, after it changed.
  bool SaveRetries();

 private:
  SettingsStore& store_;
  EventLog& log_;
  SendStateFiles files_;
  ReminderRetries retries_;
};

}  // namespace yosmera
