// The run loop: the start timer, the one-second run tick, the mail poll and the start/stop command.
#include "controller/Controller.h"

namespace yosmera {

void Controller::StartNotification(const char* firstLine) {
  services_.timers.Arm(kRunTimer, kRunTimerMs);
  state_.runState = 1;
  services_.view.SetRunIndicator(true);
  if (firstLine) context_.log.WriteLog("%s", firstLine);
}

void Controller::OnStartTimer() {
  services_.timers.Kill(kStartTimer);
  services_.view.EndSplash();
  if (state_.runState != 1) {
    const bool noData = context_.table.Count() <= 0;
    switch (context_.settings.base.AutoStart) {
      case 0:
        if (services_.prompter.AskOkCancel("スケジュール通知を開始しますか？")) {
          if (noData) context_.log.WriteLog("スケジュールデータが有りません");
          state_.startupWaitSeconds = 0;
          StartNotification("スケジュール選択スタート");
          context_.log.WriteLog("スケジュール通知を開始しました");
        } else {
          context_.log.WriteLog("スケジュール選択スタート(キャンセル）");
        }
        break;
      case 1:
        if (noData) context_.log.WriteLog("スケジュールデータが有りません");
        state_.startupWaitSeconds = kStartupWaitSeconds;
        StartNotification("システム安定待ち開始(60秒)");
        break;
      default:
        context_.log.WriteLog("スケジュール手動スタート(起動待ち)");
        break;
    }
  }
  state_.mailSending = false;
  ShowMailState();
  ShowRunState();
  services_.view.AddTrayIcon();
  services_.timers.Arm(kPollTimer, kPollTimerMs);
}

void Controller::OnRunTick() {
  if (state_.startupWaitSeconds != 0) {
    if (--state_.startupWaitSeconds == 0) {
      context_.log.WriteLog("システム安定待ち終了");
      context_.log.WriteLog("スケジュール通知を開始しました");
    }
    return;
  }
  const LocalTime now = services_.clock.Now();
  const int slot = now.second / 10;
  if (slot == state_.lastTickSlot) return;
  state_.lastTickSlot = slot;

  const NoticeSettings& notice = context_.settings.notice;
  if (IsDailyRunDue(context_.table, context_.store, context_.clock, notice.DayScheduleTime)) {
    context_.log.WriteLog("日次処理の開始");
    RunDailyProcessing();
  }
  if (state_.hourlySendHour != now.hour) {
    state_.hourlySendCount = 0;
    state_.hourlySendHour = now.hour;
  }
  if (reminderChannel_.IsBusy()) return;
  const DueNotice due = FindDueNotice(context_.table, DueSettingsFrom(notice), context_.clock);
  if (due.Index < 0) return;
  if (state_.hourlySendCount < kRemindersPerHour) {
    SendReminderMail(due);
    ++state_.hourlySendCount;
  } else {
    const ScheduleRecord& r = due.Record;
    context_.log.WriteLog("送信回数オーバー %02d/%02d %02d:%02d %s", r.Start.month + 1, r.Start.monthDay,
                          r.Start.hour, r.Start.minute, r.Subject.c_str());
  }
}

void Controller::OnPollTimer() {
  if (!state_.mailSending) return;
  struct Watched {
    CMailCtrl& channel;
    const char* failure;
  };
  const Watched watched[] = {
      {reminderChannel_, "スケジュールの送信に失敗しました"},
      {weeklyChannel_, "週間スケジュールの送信に失敗しました"},
      {dailyChannel_, "今日のスケジュールの送信に失敗しました。"},
      {requestChannel_, "スケジュールの送信に失敗しました。"},
  };
  bool running = false;
  for (const Watched& w : watched) {
    const int result = w.channel.Poll();
    if (result < 0) {
      context_.log.WriteLog("%s", w.failure);
      context_.log.WriteLog("%s", w.channel.ErrorText().c_str());
    }
    running = running || result > 0;
  }
  if (!running) {
    state_.mailSending = false;
    ShowMailState();
  }
}

void Controller::StartStopCommand() {
  if (state_.runState == 1) {
    if (!services_.prompter.AskOkCancel("スケジュール通知を停止しますか？")) return;
    services_.timers.Kill(kStartTimer);
    services_.timers.Kill(kRunTimer);
    services_.view.SetRunIndicator(false);
    context_.log.WriteLog("スケジュール通知を停止しました");
    state_.runState = 0;
    ShowRunState();
    return;
  }
  if (!services_.prompter.AskOkCancel("スケジュール通知を開始しますか？")) return;
  if (context_.table.Count() == 0) services_.prompter.ShowMessage("スケジュールデータが有りません。");
  services_.timers.Kill(kStartTimer);
  state_.startupWaitSeconds = 0;
  state_.lastTickSlot = -1;
  StartNotification("スケジュール通知を開始しました");
  ShowRunState();
}

}  // namespace yosmera
