// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Once a day: purge the past weeks, re-read the schedule file, mail the week and day summaries.
// The summaries are recorded as under way before the run is recorded as done, and started after:
// a crash before the run's record runs it again in whole, one after it sends them at the next start,
// and none goes out twice.
#include "controller/Outbox.h"
#include "controller/ScheduleLoader.h"
#include "controller/SendStateKeeper.h"
#include "controller/SummarySender.h"
#include "log/EventLog.h"
#include "mail/MailChannel.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "schedule/ScheduleTable.h"
#include "settings/Settings.h"

namespace yosmera {

class DailyProcessor {
 public:
  struct Uses {
    const Settings& settings;
    ScheduleTable& table;
    SendStateKeeper& sendState;
    SettingsStore& store;  // the record of the last daily run and weekly summary
    const Clock& clock;
    EventLog& log;
    ScheduleLoader& loader;
    SummarySender& summaries;
    MailChannel& weeklyChannel;
    MailChannel& dailyChannel;
  };
  explicit DailyProcessor(const Uses& uses) : uses_(uses) {}

  // Runs every step to its end and records the run; the run loop calls it once the daily moment
  // has come.
  void RunDailyProcessing();

 private:
  // A summary this run sends: its channel, what it lists, and its log lines.
  struct DueSummary {
    MailChannel& channel;
    OutboxEntry entry;
    const char* started;
    const char* failed;
  };

  void RereadScheduleFile();
  std::optional<DueSummary> WeeklySummary(MinuteStamp run);
  std::optional<DueSummary> DailySummary(MinuteStamp run);

  Uses uses_;
};

}  // namespace yosmera
