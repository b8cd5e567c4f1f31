// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/DailyProcessor.h"

#include "common/Utf16Text.h"
#include "schedule/ControlTime.h"
#include "schedule/ScheduleMerge.h"

namespace yosmera {

void DailyProcessor::RunDailyProcessing() {
  const LocalTime start = context_.clock.Now();
  // A purge compacts the table, and the send-state flag file is rewritten line by line by table
  // position; saving at once keeps the saved marks on the right appointments after a crash.
  const int before = context_.table.Count();
  DropBeforeThisWeek(context_.table, context_.clock);
  if (context_.table.Count() != before) context_.SaveSendState();

  if (context_.settings.base.DataAutoRead == 1) RereadScheduleFile();
  // Recorded once the purge and the re-read are done and before any summary leaves: a run cut
  // short before this point is run again, and no summary goes out twice.
  RecordDailyRun(context_.store, start);
  if (context_.settings.notice.SendNextWeekSchedule == 1) SendWeeklySummary();
  if (context_.settings.notice.SendNowDaySchedule == 1) SendDailySummary();
}

void DailyProcessor::RereadScheduleFile() {
  const std::string path = CutToCapacity(context_.settings.base.ScheduleFile, kPathCapacity);
  if (path.empty()) return;
  const int result = loader_.LoadConfiguredWay(path, LoadMode::Merge);
  if (result != 0) {
    context_.log.WriteLog("日次処理　スケジュールファイル自動読み込み失敗");
    loader_.ReportLoadError(result, false);
    return;
  }
  context_.log.WriteLog("日次処理　スケジュールファイル自動読み込み実行");
  loader_.RefreshAndSave();
  loader_.CheckLoadedBodies(false);
  loader_.ShowDataState();
}

void DailyProcessor::SendWeeklySummary() {
  if (weeklyChannel_.IsBusy()) {
    context_.log.WriteLog("週間予定が送信出来ません（リソースがビジーです）");
    return;
  }
  const int week =
      WeeklySendDue(context_.table, context_.store, context_.clock, context_.settings.notice.WeekScheduleSendDay);
  if (week == 0) return;
  const bool next = week == static_cast<int>(Period::NextWeek);
  const int result = summaries_.SendPeriodSummary(weeklyChannel_, static_cast<Period>(week), true);
  if (result == 0) {
    context_.log.WriteLog(next ? "次週のスケジュール通知" : "今週のスケジュール通知");
  } else {
    context_.log.WriteLog(next ? "次週のスケジュール通知失敗" : "今週のスケジュール通知失敗");
  }
}

void DailyProcessor::SendDailySummary() {
  if (dailyChannel_.IsBusy()) {
    context_.log.WriteLog("今日のスケジュールを送信出来ません（リソースがビジーです）");
    return;
  }
  const LocalTime now = context_.clock.Now();
  // Before today's daily time the run catches up a missed day: yesterday's appointments.
  const bool catchUp = context_.settings.notice.DayScheduleTime > now.hour * 60 + now.minute;
  const int result = summaries_.SendPeriodSummary(dailyChannel_, catchUp ? Period::Yesterday : Period::Today, true);
  if (catchUp) {
    context_.log.WriteLog(result == 0 ? "昨日のスケジュール通知" : "昨日のスケジュール通知失敗");
  } else {
    context_.log.WriteLog(result == 0 ? "今日のスケジュール通知" : "今日のスケジュール通知失敗");
  }
}

}  // namespace yosmera
