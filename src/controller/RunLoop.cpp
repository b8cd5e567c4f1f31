// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/RunLoop.h"

#include <algorithm>

#include "common/UiText.h"
#include "controller/MailFromSettings.h"
#include "schedule/ControlTime.h"
#include "settings/NoticeKinds.h"

namespace yosmera {

// A mail's start, as the status reports it, arms the poll timer through WatchMail.
RunLoop::RunLoop(const Uses& uses, std::vector<WatchedChannel> watched, bool startAtOnce)
    : uses_(uses), watched_(std::move(watched)), startAtOnce_(startAtOnce) {
  uses_.status.SetMailStartedListener([this] { WatchMail(); });
}

void RunLoop::ArmStartTimer() { uses_.timers.Arm(TimerId::Start, kStartTimerMs); }

// The Run timer is killed only while notification runs; clearing pollArmed_ lets WatchMail arm the
// poll again.
void RunLoop::StopTimers() {
  if (state_.running) uses_.timers.Kill(TimerId::Run);
  uses_.timers.Kill(TimerId::MailPoll);
  pollArmed_ = false;
}

void RunLoop::WatchMail() {
  // The poll timer is armed once, however many mails start while it runs.
  if (pollArmed_) return;
  uses_.timers.Arm(TimerId::MailPoll, kPollTimerMs);
  pollArmed_ = true;
}

void RunLoop::ArmForNextSlot() {
  // The tick lands on the next slot boundary: with a 10-second slot, second 37 gives (10 - 7) *
  // 1000 = 3000 ms.
  const int second = uses_.clock.Now().second;
  uses_.timers.Arm(TimerId::Run, (kSlotSeconds - second % kSlotSeconds) * 1000);
}

void RunLoop::OnTimer(TimerId id) {
  switch (id) {
    case TimerId::Start: OnStartTimer(); break;
    case TimerId::Run: OnRunTick(); break;
    case TimerId::MailPoll: OnPollTimer(); break;
  }
}

// A null line starts without writing to the log.
void RunLoop::StartNotification(const char* firstLine) {
  uses_.timers.Arm(TimerId::Run, kRunTimerMs);
  state_.running = true;
  uses_.view.SetRunIndicator(true);
  if (firstLine) uses_.log.WriteLog("%s", firstLine);
}

void RunLoop::OnStartTimer() {
  // Killing the start timer makes it fire only once.
  uses_.timers.Kill(TimerId::Start);
  uses_.view.EndSplash();
  // The icon comes first, so that its menu (and its exit) is there while the start question waits.
  uses_.view.AddTrayIcon();
  if (!state_.running) ApplyStartOption();
  // The flag is cleared before the settling, so a mail that a settled end starts sets it again.
  uses_.status.ClearMailSending();
  SettleMailsUnderWay();
  uses_.status.ShowRunState(state_.running);
}

void RunLoop::SettleMailsUnderWay() {
  // Copied, since each settled end removes its entry from the list being read.
  const std::vector<OutboxEntry> underWay = uses_.mailsUnderWay.Entries();  // the ends change the list
  if (underWay.empty()) return;
  const std::string& folder = uses_.settings.base.WorkFolder;
  const auto watchedFor = [this](const std::string& channel) -> const WatchedChannel* {
    const auto found = std::find_if(watched_.begin(), watched_.end(),
                                    [&channel](const WatchedChannel& w) { return w.channel.Id() == channel; });
    return found == watched_.end() ? nullptr : &*found;
  };
  std::vector<std::string> logs;
  for (const OutboxEntry& entry : underWay) {
    // Only entries of watched channels are settled; others stay on the list untouched.
    if (const WatchedChannel* watched = watchedFor(entry.channel)) logs.push_back(watched->channel.ResultLog(folder));
  }
  // One wait covers all the hosts; it gives back the logs still held when the wait ends.
  const std::vector<std::string> running = uses_.launcher.WaitForOutputsReleased(logs, kMailTimeoutSeconds * 1000);
  for (const OutboxEntry& entry : underWay) {
    const WatchedChannel* watched = watchedFor(entry.channel);
    if (!watched) continue;
    const std::string log = watched->channel.ResultLog(folder);
    // A host that still runs after the wait may yet deliver: its mail is taken as the server's.
    const MailResult result =
        std::find(running.begin(), running.end(), log) != running.end()
            ? MailResult{MailOutcome::Uncertain, "メール送信プログラムが終わらないため結果を確認出来ません。", {}}
            : watched->channel.EndedRun(folder, entry.run);
    MailEnded(*watched, result);
  }
}

void RunLoop::ApplyStartOption() {
  const bool noData = uses_.table.Count() <= 0;
  // A start at once skips the configured option and its question.
  if (startAtOnce_) {
    if (noData) uses_.log.WriteLog("スケジュールデータが有りません");
    state_.startupWait = false;
    StartNotification("スケジュール通知を開始しました");
    return;
  }
  switch (StartOptionOf(uses_.settings.base.AutoStart)) {
    case StartOption::Ask:
      if (uses_.prompter.AskOkCancel(UiText("スケジュール通知を開始しますか？"))) {
        if (noData) uses_.log.WriteLog("スケジュールデータが有りません");
        state_.startupWait = false;
        StartNotification("スケジュール選択スタート");
        uses_.log.WriteLog("スケジュール通知を開始しました");
      } else {
        uses_.log.WriteLog("スケジュール選択スタート(キャンセル）");
      }
      break;
    case StartOption::AfterWait:
      if (noData) uses_.log.WriteLog("スケジュールデータが有りません");
      state_.startupWait = true;
      StartNotification("システム安定待ち開始(60秒)");
      // Re-arms the Run timer that StartNotification armed, now with the whole startup wait.
      uses_.timers.Arm(TimerId::Run, kStartupWaitSeconds * 1000);  // the wait passes in one sleep
      break;
    case StartOption::Manual: uses_.log.WriteLog("スケジュール手動スタート(起動待ち)"); break;
  }
}

void RunLoop::OnRunTick() {
  // The first tick after the startup wait only ends the wait and returns to the normal interval.
  if (state_.startupWait) {
    state_.startupWait = false;
    uses_.log.WriteLog("システム安定待ち終了");
    uses_.log.WriteLog("スケジュール通知を開始しました");
    uses_.timers.Arm(TimerId::Run, kRunTimerMs);
    return;
  }
  // Re-armed on every tick, so ticks follow slot boundaries.
  ArmForNextSlot();
  const LocalTime now = uses_.clock.Now();
  const int slot = now.second / kSlotSeconds;
  // A second tick within the same slot does nothing.
  if (slot == state_.lastTickSlot) return;
  state_.lastTickSlot = slot;

  const NoticeSettings& notice = uses_.settings.notice;
  if (IsDailyRunDue(uses_.table, uses_.store, uses_.clock, notice.DailyTime)) {
    uses_.log.WriteLog("日次処理の開始");
    uses_.daily.RunDailyProcessing();
  }
  // The hourly count, and the failure stop, reset when the hour changes.
  if (state_.hourlySendHour != now.hour) {
    state_.hourlySendCount = 0;
    state_.hourlySendHour = now.hour;
    state_.mailFailedThisHour = false;
  }
  // Once a reminder could not start this hour, none is tried until the hour changes.
  if (state_.mailFailedThisHour) return;
  // One reminder mail at a time on the reminder channel.
  if (uses_.reminders.IsBusy()) return;
  // A retry waits for room in the hour; it goes before reminders that fell due after it.
  if (state_.hourlySendCount < kRemindersPerHour) {
    if (const std::optional<ReminderStart> retried = uses_.reminders.SendDueRetry()) {
      CountReminder(*retried);
      return;
    }
  }
  const DueNotice due = dueSearch_.FindDueNotice(uses_.table, DueSettingsFrom(notice), uses_.clock);
  // A negative index means no reminder is due.
  if (due.Index < 0) return;
  if (state_.hourlySendCount < kRemindersPerHour) {
    CountReminder(uses_.reminders.SendReminderMail(due));
  } else {
    // A due reminder past the hour's limit is refused with its mark kept, so it is never sent.
    uses_.reminders.RefuseOverLimit(due);
  }
}

void RunLoop::CountReminder(ReminderStart start) {
  // A reminder that did not start still counts toward the hour and stops further sends until the
  // hour changes.
  if (start == ReminderStart::NotStarted) state_.mailFailedThisHour = true;
  ++state_.hourlySendCount;
}

void RunLoop::OnPollTimer() {
  // Nothing is polled while no mail is marked sending.
  if (!uses_.status.MailSending()) return;
  for (const WatchedChannel& w : watched_) {
    const std::optional<MailResult> result = w.channel.Poll();
    if (result && result->outcome != MailOutcome::StillRunning) MailEnded(w, *result);
  }
  // An end can start the next mail on its channel (a summary sent once more).
  const bool running =
      std::any_of(watched_.begin(), watched_.end(), [](const WatchedChannel& w) { return w.channel.IsBusy(); });
  // The poll stops only when no watched channel is busy.
  if (!running) {
    uses_.status.ClearMailSending();
    uses_.timers.Kill(TimerId::MailPoll);
    pollArmed_ = false;
  }
}

void RunLoop::MailEnded(const WatchedChannel& w, const MailResult& result) {
  // Any outcome other than Sent is logged and reported as a failure, Uncertain included.
  const bool failed = result.outcome != MailOutcome::Sent;
  if (failed) {
    uses_.log.WriteLog("%s", w.failure);
    uses_.log.WriteLog("%s", result.reason.c_str());
  }
  // A channel without a finished callback still has its failure reported, with empty details.
  const EndedMail ended = w.finished ? w.finished(result) : EndedMail{};
  if (failed) {
    // Without a key from the callback, the channel id names the failure.
    uses_.view.ReportMailFailure({ended.key.empty() ? w.channel.Id() : ended.key, w.failure, ended.about, result.reason,
                                  ended.outlook, ended.retrying});
  }
}

void RunLoop::StartStopCommand() {
  // Each question lets the event loop run: what it asked about may have changed meanwhile.
  if (state_.running) {
    if (!uses_.prompter.AskOkCancel(UiText("スケジュール通知を停止しますか？")) || !state_.running) return;
    // The poll timer is left running, so mails already under way are still watched to their end.
    uses_.timers.Kill(TimerId::Start);
    uses_.timers.Kill(TimerId::Run);
    uses_.view.SetRunIndicator(false);
    uses_.log.WriteLog("スケジュール通知を停止しました");
    state_.running = false;
    uses_.status.ShowRunState(false);
    return;
  }
  if (!uses_.prompter.AskOkCancel(UiText("スケジュール通知を開始しますか？")) || state_.running) return;
  if (uses_.table.Count() == 0) uses_.prompter.ShowMessage(UiText("スケジュールデータが有りません。"));
  // Checked again after the message, which also lets the event loop run.
  if (state_.running) return;
  uses_.timers.Kill(TimerId::Start);
  state_.startupWait = false;
  // Set to -1 so the first tick after the start is not skipped as a repeat of the last slot.
  state_.lastTickSlot = -1;
  StartNotification("スケジュール通知を開始しました");
  uses_.status.ShowRunState(true);
}

}  // namespace yosmera
