// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/DailyProcessor.h"

#include "common/Utf16Text.h"
#include "schedule/ControlTime.h"
#include "schedule/ScheduleMerge.h"

namespace yosmera {

void DailyProcessor::RunDailyProcessing() {
  const LocalTime start = uses_.clock.Now();
  // A purge compacts the table, and the send-state flag file is rewritten line by line by table
  // position; saving at once keeps the saved marks on the right appointments after a crash.
  const int before = uses_.table.Count();
  DropBeforeThisWeek(uses_.table, uses_.clock);
  if (uses_.table.Count() != before) uses_.sendState.Save(uses_.table);

  if (uses_.settings.base.DailyReread == 1) RereadScheduleFile();
  // Recorded once the purge and the re-read are done and before any summary leaves: a run cut
  // short before this point is run again, and no summary goes out twice.
  RecordDailyRun(uses_.store, start);
  if (uses_.settings.notice.SendWeeklySummary == 1) SendWeeklySummary();
  if (uses_.settings.notice.SendDailySummary == 1) SendDailySummary();
}

void DailyProcessor::RereadScheduleFile() {
  const std::string path = CutToCapacity(uses_.settings.base.ScheduleFile, kPathCapacity);
  if (path.empty()) return;
  const LoadResult result = uses_.loader.LoadConfiguredWay(path, LoadMode::Merge);
  if (!result.Succeeded()) {
    uses_.log.WriteLog("日次処理　スケジュールファイル自動読み込み失敗");
    uses_.loader.ReportLoadError(result, false);
    return;
  }
  uses_.log.WriteLog("日次処理　スケジュールファイル自動読み込み実行");
  uses_.loader.RefreshAndSave();
  uses_.loader.CheckLoadedBodies(false);
  uses_.loader.ShowDataState();
}

void DailyProcessor::SendWeeklySummary() {
  if (uses_.weeklyChannel.IsBusy()) {
    uses_.log.WriteLog("週間予定が送信出来ません（リソースがビジーです）");
    return;
  }
  const std::optional<Period> week =
      WeeklySendDue(uses_.table, uses_.store, uses_.clock, uses_.settings.notice.WeeklySummaryDay);
  if (!week) return;
  const bool next = *week == Period::NextWeek;
  const SummaryStart result = uses_.summaries.SendPeriodSummary(uses_.weeklyChannel, *week, true);
  if (result == SummaryStart::Started) {
    uses_.log.WriteLog(next ? "次週のスケジュール通知" : "今週のスケジュール通知");
  } else {
    uses_.log.WriteLog(next ? "次週のスケジュール通知失敗" : "今週のスケジュール通知失敗");
  }
}

void DailyProcessor::SendDailySummary() {
  if (uses_.dailyChannel.IsBusy()) {
    uses_.log.WriteLog("今日のスケジュールを送信出来ません（リソースがビジーです）");
    return;
  }
  const LocalTime now = uses_.clock.Now();
  // Before today's daily time the run catches up a missed day: yesterday's appointments.
  const bool catchUp = uses_.settings.notice.DailyTime > now.hour * 60 + now.minute;
  const bool started =
      uses_.summaries.SendPeriodSummary(uses_.dailyChannel, catchUp ? Period::Yesterday : Period::Today, true) ==
      SummaryStart::Started;
  if (catchUp) {
    uses_.log.WriteLog(started ? "昨日のスケジュール通知" : "昨日のスケジュール通知失敗");
  } else {
    uses_.log.WriteLog(started ? "今日のスケジュール通知" : "今日のスケジュール通知失敗");
  }
}

}  // namespace yosmera
