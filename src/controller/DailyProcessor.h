// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Once a day: purge the past weeks, re-read the schedule file, mail the week and day summaries.
#include "controller/AppContext.h"
#include "controller/ScheduleLoader.h"
#include "controller/SummarySender.h"
#include "mail/MailCtrl.h"

namespace yosmera {

class DailyProcessor {
 public:
  DailyProcessor(AppContext& context, ScheduleLoader& loader, SummarySender& summaries, CMailCtrl& weeklyChannel,
                 CMailCtrl& dailyChannel)
      : context_(context),
        loader_(loader),
        summaries_(summaries),
        weeklyChannel_(weeklyChannel),
        dailyChannel_(dailyChannel) {}

  // Runs every step to its end and records the run; the run loop calls it once the daily moment
  // has come.
  void RunDailyProcessing();

 private:
  void RereadScheduleFile();
  void SendWeeklySummary();
  void SendDailySummary();

  AppContext& context_;
  ScheduleLoader& loader_;
  SummarySender& summaries_;
  CMailCtrl& weeklyChannel_;
  CMailCtrl& dailyChannel_;
};

}  // namespace yosmera
