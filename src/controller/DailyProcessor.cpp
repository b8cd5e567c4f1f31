// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/DailyProcessor.h"

#include <algorithm>
#include <vector>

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

  const MinuteStamp run = ToMinuteStamp(uses_.table.Calendar(), start);
  std::vector<DueSummary> due;
  if (uses_.settings.notice.SendWeeklySummary == 1) {
    if (std::optional<DueSummary> weekly = WeeklySummary(run)) due.push_back(*std::move(weekly));
  }
  if (uses_.settings.notice.SendDailySummary == 1) {
    if (std::optional<DueSummary> daily = DailySummary(run)) due.push_back(*std::move(daily));
  }
  Outbox& underWay = uses_.sendState.MailsUnderWay();
  for (const DueSummary& summary : due) underWay.Put(summary.entry);
  const bool recorded = due.empty() || uses_.sendState.SaveMailsUnderWay();
  // Recorded once the purge and the re-read are done and the summaries are under way: a run cut
  // short before this point is run again, and no summary goes out twice.
  const bool weekly = std::any_of(due.begin(), due.end(), [this](const DueSummary& summary) {
    return &summary.channel == &uses_.weeklyChannel;
  });
  if (weekly) RecordWeeklySend(uses_.store, start);
  RecordDailyRun(uses_.store, start);
  for (const DueSummary& summary : due) {
    if (!recorded) underWay.Remove(summary.channel.Id());
    const bool started =
        recorded && uses_.summaries.SendUnderWay(summary.channel, summary.entry) == SummaryStart::Started;
    uses_.log.WriteLog("%s", started ? summary.started : summary.failed);
  }
}

void DailyProcessor::RereadScheduleFile() {
  const std::string path = CutToCapacity(uses_.settings.base.ScheduleFile, kPathCapacity);
  if (path.empty()) return;
  const LoadResult result = uses_.loader.LoadConfiguredWay(path, LoadMode::Merge);
  if (!result.Succeeded()) {
    uses_.log.WriteLog("日次処理　スケジュールファイル自動読み込み失敗");
    uses_.loader.ReportLoadError(path, result, false);
    return;
  }
  uses_.log.WriteLog("日次処理　スケジュールファイル自動読み込み実行");
  uses_.loader.RefreshAndSave();
  uses_.loader.CheckLoadedBodies(false);
  uses_.loader.ShowDataState();
}

std::optional<DailyProcessor::DueSummary> DailyProcessor::WeeklySummary(MinuteStamp run) {
  if (uses_.weeklyChannel.IsBusy()) {
    uses_.log.WriteLog("週間予定が送信出来ません（リソースがビジーです）");
    return std::nullopt;
  }
  const std::optional<Period> week =
      WeeklySendDue(uses_.table, uses_.store, uses_.clock, uses_.settings.notice.WeeklySummaryDay);
  if (!week) return std::nullopt;
  const bool next = *week == Period::NextWeek;
  return DueSummary{uses_.weeklyChannel,
                    {NewRunId(), uses_.weeklyChannel.Id(), SummaryInFlight{*week, run, false}},
                    next ? "次週のスケジュール通知" : "今週のスケジュール通知",
                    next ? "次週のスケジュール通知失敗" : "今週のスケジュール通知失敗"};
}

std::optional<DailyProcessor::DueSummary> DailyProcessor::DailySummary(MinuteStamp run) {
  if (uses_.dailyChannel.IsBusy()) {
    uses_.log.WriteLog("今日のスケジュールを送信出来ません（リソースがビジーです）");
    return std::nullopt;
  }
  const LocalTime now = uses_.clock.Now();
  // Before today's daily time the run catches up a missed day: yesterday's appointments.
  const bool catchUp = uses_.settings.notice.DailyTime > now.hour * 60 + now.minute;
  return DueSummary{uses_.dailyChannel,
                    {NewRunId(), uses_.dailyChannel.Id(),
                     SummaryInFlight{catchUp ? Period::Yesterday : Period::Today, run, false}},
                    catchUp ? "昨日のスケジュール通知" : "今日のスケジュール通知",
                    catchUp ? "昨日のスケジュール通知失敗" : "今日のスケジュール通知失敗"};
}

}  // namespace yosmera
