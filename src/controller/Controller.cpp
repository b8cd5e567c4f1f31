// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/Controller.h"

#include <filesystem>

#include "common/AtomicFile.h"

namespace yosmera {

Controller::Controller(const ControllerServices& services, AppContext& context)
    : services_(services),
      context_(context),
      reminderChannel_(services.launcher, context.clock, services.mailHostPath),
      weeklyChannel_(services.launcher, context.clock, services.mailHostPath),
      dailyChannel_(services.launcher, context.clock, services.mailHostPath),
      requestChannel_(services.launcher, context.clock, services.mailHostPath),
      status_(services.view),
      loader_(context, services.prompter, services.view, status_),
      reminders_(context, status_, reminderChannel_),
      summaries_(context, services.prompter, status_, requestChannel_),
      daily_(context, loader_, summaries_, weeklyChannel_, dailyChannel_),
      files_(context, services.prompter, loader_),
      runLoop_(context, RunLoop::Parts{services.timers, services.prompter, services.view, status_, reminders_, daily_},
               {
                   {reminderChannel_, "スケジュールの送信に失敗しました",
                    [this](int result) { reminders_.OnMailFinished(result); }},
                   {weeklyChannel_, "週間スケジュールの送信に失敗しました"},
                   {dailyChannel_, "今日のスケジュールの送信に失敗しました。"},
                   {requestChannel_, "スケジュールの送信に失敗しました。"},
               },
               services.startAtOnce),
      passwords_(services.vault, context.log) {
  reminderChannel_.ChannelId = "100a";
  weeklyChannel_.ChannelId = "100b";
  dailyChannel_.ChannelId = "100c";
  requestChannel_.ChannelId = "100d";
}

void Controller::Initialise() {
  LoadSettings(context_.store, context_.currentFolder, context_.settings);
  // Whole-file writes that a crash cut short left their temporary files where they wrote.
  RemoveLeftoverTemporaryFiles(context_.settings.base.TempDir);
  RemoveLeftoverTemporaryFiles(std::filesystem::path(context_.settings.base.ScheduleFile).parent_path());
  context_.sendState.SetFolder(context_.settings.base.TempDir);
  context_.log.WriteLog("スケジュール通知を起動しました。");
  passwords_.Load(context_.settings.mail);
  context_.retries.Load(context_.sendState.Folder());
  switch (context_.sendState.RestoreSendState(context_.table)) {
    case kCopyUnreadable: context_.log.WriteLog("バックアップ　スケジュールの読み込みに失敗しました。"); break;
    case kFlagsUnreadable: context_.log.WriteLog("スケジュール通知状態の読み込みに失敗しました。"); break;
    case kFlagsOfAnotherCopy:
      context_.log.WriteLog("スケジュール通知状態がバックアップと一致しないため使用しません。");
      break;
    default: break;
  }
  status_.ShowRunState(IsRunning());
  status_.ShowMailState();
  status_.ShowDataState(context_.table);
  runLoop_.ArmStartTimer();
}

void Controller::Shutdown() {
  runLoop_.StopTimers();
  services_.view.RemoveTrayIcon();
  context_.SaveSendState();
}

void Controller::OnTimer(int id) { runLoop_.OnTimer(id); }

void Controller::OnLogLine() {
  // The month and day ("MM/DD ") of the stamp are left out.
  const std::string& line = context_.log.LatestLogLine();
  services_.view.ShowLatestLogLine(line.size() > 6 ? line.substr(6) : std::string());
}

bool Controller::SaveSettings(int sectionMask, const Settings& edited) {
  const std::string oldWorkFolder = context_.settings.base.TempDir;
  context_.settings = edited;
  // The send state follows the work folder at once, so no sent mark is kept in the old one only,
  // and before the settings name the new folder: a crash in between leaves them naming the old
  // one, whose state is still whole.
  if (context_.settings.base.TempDir != oldWorkFolder) {
    context_.sendState.SetFolder(context_.settings.base.TempDir);
    context_.SaveSendState();
  }
  const PasswordPlace passwordPlace =
      (sectionMask & kSaveMail) ? passwords_.Store(context_.settings.mail) : PasswordPlace::Store;
  const bool saved = yosmera::SaveSettings(context_.store, sectionMask, context_.settings, passwordPlace);
  if (!saved) context_.log.WriteLog("設定の保存に失敗しました。");
  return saved;
}

}  // namespace yosmera
