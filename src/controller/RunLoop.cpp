// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/RunLoop.h"

#include "schedule/ControlTime.h"
#include "settings/NoticeKinds.h"

namespace yosmera {

RunLoop::RunLoop(AppContext& context, const Parts& parts, std::vector<WatchedChannel> watched, bool startAtOnce)
    : context_(context), parts_(parts), watched_(std::move(watched)), startAtOnce_(startAtOnce) {
  parts_.status.SetMailStartedListener([this] { WatchMail(); });
}

void RunLoop::ArmStartTimer() { parts_.timers.Arm(kStartTimer, kStartTimerMs); }

void RunLoop::StopTimers() {
  if (state_.runState == 1) parts_.timers.Kill(kRunTimer);
  parts_.timers.Kill(kPollTimer);
  pollArmed_ = false;
}

void RunLoop::WatchMail() {
  if (pollArmed_) return;
  parts_.timers.Arm(kPollTimer, kPollTimerMs);
  pollArmed_ = true;
}

void RunLoop::ArmForNextSlot() {
  const int second = context_.clock.Now().second;
  parts_.timers.Arm(kRunTimer, (kSlotSeconds - second % kSlotSeconds) * 1000);
}

void RunLoop::OnTimer(int id) {
  switch (id) {
    case kStartTimer: OnStartTimer(); break;
    case kRunTimer: OnRunTick(); break;
    case kPollTimer: OnPollTimer(); break;
    default: break;
  }
}

void RunLoop::StartNotification(const char* firstLine) {
  parts_.timers.Arm(kRunTimer, kRunTimerMs);
  state_.runState = 1;
  parts_.view.SetRunIndicator(true);
  if (firstLine) context_.log.WriteLog("%s", firstLine);
}

void RunLoop::OnStartTimer() {
  parts_.timers.Kill(kStartTimer);
  parts_.view.EndSplash();
  if (state_.runState != 1) ApplyStartOption();
  parts_.status.ClearMailSending();
  parts_.status.ShowRunState(state_.runState == 1);
  parts_.view.AddTrayIcon();
}

void RunLoop::ApplyStartOption() {
  const bool noData = context_.table.Count() <= 0;
  if (startAtOnce_) {
    if (noData) context_.log.WriteLog("スケジュールデータが有りません");
    state_.startupWaitSeconds = 0;
    StartNotification("スケジュール通知を開始しました");
    return;
  }
  switch (context_.settings.base.AutoStart) {
    case 0:
      if (parts_.prompter.AskOkCancel("スケジュール通知を開始しますか？")) {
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
      parts_.timers.Arm(kRunTimer, kStartupWaitSeconds * 1000);  // the wait passes in one sleep
      break;
    default: context_.log.WriteLog("スケジュール手動スタート(起動待ち)"); break;
  }
}

void RunLoop::OnRunTick() {
  if (state_.startupWaitSeconds != 0) {
    state_.startupWaitSeconds = 0;
    context_.log.WriteLog("システム安定待ち終了");
    context_.log.WriteLog("スケジュール通知を開始しました");
    parts_.timers.Arm(kRunTimer, kRunTimerMs);
    return;
  }
  ArmForNextSlot();
  const LocalTime now = context_.clock.Now();
  const int slot = now.second / 10;
  if (slot == state_.lastTickSlot) return;
  state_.lastTickSlot = slot;

  const NoticeSettings& notice = context_.settings.notice;
  if (IsDailyRunDue(context_.table, context_.store, context_.clock, notice.DayScheduleTime)) {
    context_.log.WriteLog("日次処理の開始");
    parts_.daily.RunDailyProcessing();
  }
  if (state_.hourlySendHour != now.hour) {
    state_.hourlySendCount = 0;
    state_.hourlySendHour = now.hour;
    state_.mailFailedThisHour = false;
  }
  if (state_.mailFailedThisHour) return;
  if (parts_.reminders.IsBusy()) return;
  // A retry waits for room in the hour; it goes before reminders that fell due after it.
  if (state_.hourlySendCount < kRemindersPerHour) {
    if (const int retried = parts_.reminders.SendDueRetry(); retried != kNoRetryDue) {
      CountReminder(retried);
      return;
    }
  }
  const DueNotice due =
      dueSearch_.FindDueNotice(context_.table, DueSettingsFrom(notice), context_.clock, context_.sendState);
  if (due.Index < 0) return;
  if (state_.hourlySendCount < kRemindersPerHour) {
    CountReminder(parts_.reminders.SendReminderMail(due));
  } else {
    context_.log.WriteLog("送信回数オーバー %s", AppointmentLabel(due.Record).c_str());
  }
}

void RunLoop::CountReminder(int sendResult) {
  if (sendResult == kMailNotStarted) state_.mailFailedThisHour = true;
  ++state_.hourlySendCount;
}

void RunLoop::OnPollTimer() {
  if (!parts_.status.MailSending()) return;
  bool running = false;
  for (const WatchedChannel& w : watched_) {
    const int result = w.channel.Poll();
    if (result < 0) {
      context_.log.WriteLog("%s", w.failure);
      context_.log.WriteLog("%s", w.channel.ErrorText().c_str());
      parts_.view.ReportMailFailure(std::string(w.failure) + "\n" + w.channel.ErrorText());
    }
    if (result != 1 && w.finished) w.finished(result);
    running = running || result > 0;
  }
  if (!running) {
    parts_.status.ClearMailSending();
    parts_.timers.Kill(kPollTimer);
    pollArmed_ = false;
  }
}

void RunLoop::StartStopCommand() {
  if (state_.runState == 1) {
    if (!parts_.prompter.AskOkCancel("スケジュール通知を停止しますか？")) return;
    parts_.timers.Kill(kStartTimer);
    parts_.timers.Kill(kRunTimer);
    parts_.view.SetRunIndicator(false);
    context_.log.WriteLog("スケジュール通知を停止しました");
    state_.runState = 0;
    parts_.status.ShowRunState(false);
    return;
  }
  if (!parts_.prompter.AskOkCancel("スケジュール通知を開始しますか？")) return;
  if (context_.table.Count() == 0) parts_.prompter.ShowMessage("スケジュールデータが有りません。");
  parts_.timers.Kill(kStartTimer);
  state_.startupWaitSeconds = 0;
  state_.lastTickSlot = -1;
  StartNotification("スケジュール通知を開始しました");
  parts_.status.ShowRunState(true);
}

}  // namespace yosmera
