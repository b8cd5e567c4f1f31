// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Once a day: purge the past weeks, re-read the schedule file, mail the week and day summaries.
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
  void RereadScheduleFile();
  void SendWeeklySummary();
  void SendDailySummary();

  Uses uses_;
};

}  // namespace yosmera
