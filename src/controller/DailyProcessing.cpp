// Once a day: purge the past weeks, re-read the schedule file, mail the week and day summaries.
#include "common/Utf16Text.h"
#include "controller/Controller.h"
#include "schedule/ScheduleMerge.h"

namespace yosmera {

void Controller::RunDailyProcessing() {
  const BaseSettings& base = context_.settings.base;
  const NoticeSettings& notice = context_.settings.notice;

  // A purge compacts the table, and the send-state flag file is rewritten line by line by table
  // position; saving at once keeps the saved marks on the right appointments after a crash.
  const int before = context_.table.Count();
  DropBeforeThisWeek(context_.table, context_.clock);
  if (context_.table.Count() != before) SaveSendStateNow();

  if (base.DataAutoRead == 1) {
    const std::string path = CutToCapacity(base.ScheduleFile, kPathCapacity);
    if (!path.empty()) {
      const int result = LoadConfiguredWay(path, LoadMode::Merge);
      if (result == 0) {
        context_.log.WriteLog("日次処理　スケジュールファイル自動読み込み実行");
        services_.view.RefreshOpenViews();
        SaveSendStateNow();
        CheckLoadedBodies(false);
        ShowDataState();
      } else {
        context_.log.WriteLog("日次処理　スケジュールファイル自動読み込み失敗");
        ReportLoadError(result, false);
      }
    }
  }

  if (notice.SendNextWeekSchedule == 1) {
    if (weeklyChannel_.IsBusy()) {
      context_.log.WriteLog("週間予定が送信出来ません（リソースがビジーです）");
    } else if (const int week = WeeklySendDue(context_.table, context_.store, context_.clock,
                                              notice.WeekScheduleSendDay);
               week != 0) {
      const bool next = week == static_cast<int>(Period::NextWeek);
      const int result = SendPeriodSummary(weeklyChannel_, static_cast<Period>(week), true);
      if (result == 0) {
        context_.log.WriteLog(next ? "次週のスケジュール通知" : "今週のスケジュール通知");
      } else {
        context_.log.WriteLog(next ? "次週のスケジュール通知失敗" : "今週のスケジュール通知失敗");
      }
    }
  }

  if (notice.SendNowDaySchedule == 1) {
    if (dailyChannel_.IsBusy()) {
      context_.log.WriteLog("今日のスケジュールを送信出来ません（リソースがビジーです）");
      return;
    }
    const LocalTime now = context_.clock.Now();
    // Before today's daily time the run catches up a missed day: yesterday's appointments.
    const bool catchUp = notice.DayScheduleTime > now.hour * 60 + now.minute;
    const int result = SendPeriodSummary(dailyChannel_, catchUp ? Period::Yesterday : Period::Today, true);
    if (catchUp) {
      context_.log.WriteLog(result == 0 ? "昨日のスケジュール通知" : "昨日のスケジュール通知失敗");
    } else {
      context_.log.WriteLog(result == 0 ? "今日のスケジュール通知" : "今日のスケジュール通知失敗");
    }
  }
}

}  // namespace yosmera
