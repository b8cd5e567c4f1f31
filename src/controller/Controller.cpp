#include "controller/Controller.h"

#include "schedule/SendState.h"

namespace yosmera {

Controller::Controller(const ControllerServices& services)
    : services_(services),
      context_(services.clock, services.store, services.currentFolder),
      reminderChannel_(services.launcher, services.clock, services.mailHostPath),
      weeklyChannel_(services.launcher, services.clock, services.mailHostPath),
      dailyChannel_(services.launcher, services.clock, services.mailHostPath),
      requestChannel_(services.launcher, services.clock, services.mailHostPath) {
  reminderChannel_.ChannelId = "100a";
  weeklyChannel_.ChannelId = "100b";
  dailyChannel_.ChannelId = "100c";
  requestChannel_.ChannelId = "100d";
}

void Controller::Initialise() {
  LoadSettings(context_.store, context_.currentFolder, context_.settings);
  context_.log.WriteLog("スケジュール通知を起動しました。");
  switch (RestoreSendState(context_.settings.base.TempDir, context_.table)) {
    case -1:
      context_.log.WriteLog("バックアップ　スケジュールの読み込みに失敗しました。");
      break;
    case -2:
      context_.log.WriteLog("スケジュール通知状態の読み込みに失敗しました。");
      break;
    default:
      break;
  }
  ShowRunState();
  ShowMailState();
  ShowDataState();
  services_.timers.Arm(kStartTimer, kStartTimerMs);
}

void Controller::Shutdown() {
  if (state_.runState == 1) services_.timers.Kill(kRunTimer);
  services_.timers.Kill(kPollTimer);
  services_.view.RemoveTrayIcon();
  SaveSendStateNow();
}

void Controller::OnTimer(int id) {
  switch (id) {
    case kStartTimer:
      OnStartTimer();
      break;
    case kRunTimer:
      OnRunTick();
      break;
    case kPollTimer:
      OnPollTimer();
      break;
    default:
      break;
  }
}

void Controller::ShowRunState() {
  const bool running = state_.runState == 1;
  services_.view.SetRunState(running ? "スケジュール動作中" : "スケジュール停止中",
                             running ? "停止(&T)" : "開始(&R)");
}

void Controller::ShowMailState() { services_.view.SetMailState(state_.mailSending ? "メール送信中" : ""); }

void Controller::ShowDataState() {
  services_.view.SetDataState(context_.table.Count() != 0 ? "予定データ有り" : "予定データ無し");
}

void Controller::MarkMailSending() {
  state_.mailSending = true;
  ShowMailState();
}

void Controller::SaveSendStateNow() {
  SaveSendState(context_.settings.base.TempDir, context_.table, context_.store);
}

void Controller::OnLogLine() {
  // The month and day ("MM/DD ") of the stamp are left out.
  const std::string& line = context_.log.LatestLogLine();
  services_.view.ShowLatestLogLine(line.size() > 6 ? line.substr(6) : std::string());
}

}  // namespace yosmera
