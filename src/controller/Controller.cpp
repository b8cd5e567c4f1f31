// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/Controller.h"

#include <filesystem>

#include "calendar/CalendarNames.h"
#include "common/AtomicFile.h"

namespace yosmera {

Controller::Controller(const ControllerServices& services, ControllerState& state)
    : services_(services), state_(state), parts_(services_, state) {}

void Controller::Initialise() {
  Settings& settings = state_.settings;
  LoadSettings(services_.store, state_.currentFolder, settings);
  // Whole-file writes that a crash cut short left their temporary files where they wrote.
  RemoveLeftoverTemporaryFiles(settings.base.WorkFolder);
  if (!IsCalendarAddress(settings.base.ScheduleFile)) {
    RemoveLeftoverTemporaryFiles(std::filesystem::path(settings.base.ScheduleFile).parent_path());
  }
  SendStateFiles& files = state_.sendState.Files();
  files.SetFolder(settings.base.WorkFolder);
  state_.log.WriteLog("スケジュール通知を起動しました。");
  parts_.smtpPassword.Load(settings.mail.SmtpPass);
  if (IsCalendarAddress(settings.base.ScheduleFile)) parts_.calendarPassword.Load(settings.base.CalendarPass);
  state_.sendState.Retries().Load(files.Folder());
  state_.sendState.MailsUnderWay().Load(files.Folder());
  const RestoreOutcome restored = files.RestoreSendState(state_.table);
  switch (restored) {
    case RestoreOutcome::Restored: break;
    case RestoreOutcome::NothingSaved:
      state_.log.WriteLog("保存されたスケジュール通知状態は有りません。新しく始めます。");
      break;
    case RestoreOutcome::CopyUnreadable:
      state_.log.WriteLog("バックアップ　スケジュールの読み込みに失敗しました。");
      break;
    case RestoreOutcome::FlagsUnreadable: state_.log.WriteLog("スケジュール通知状態の読み込みに失敗しました。"); break;
    case RestoreOutcome::FlagsOfAnotherCopy:
      state_.log.WriteLog("スケジュール通知状態がバックアップと一致しないため使用しません。");
      break;
  }
  // A load the saved pair never got (its save failed: a full or read-only work folder) would be
  // missing until the next one: read the file again when the save failed or the file is newer.
  const std::string& scheduleFile = settings.base.ScheduleFile;
  if (restored != RestoreOutcome::CopyUnreadable && !scheduleFile.empty()) {
    const char* why = state_.sendState.LastSaveFailed() ? "スケジュール通知状態の保存に失敗していたため"
                      : files.ChangedSinceSave(scheduleFile)
                          ? "スケジュールファイルが通知状態の保存後に変更されているため"
                          : nullptr;
    if (why) {
      state_.log.WriteLog("%s読み込みます。(%s)", why, scheduleFile.c_str());
      parts_.files.UpdateFromScheduleFile();
    }
  }
  parts_.status.ShowRunState(IsRunning());
  parts_.status.ShowMailState();
  parts_.status.ShowDataState(state_.table);
  parts_.runLoop.ArmStartTimer();
}

void Controller::Shutdown() {
  parts_.runLoop.StopTimers();
  services_.view.RemoveTrayIcon();
  state_.sendState.Save(state_.table);
}

void Controller::OnLogLine() {
  // The month and day ("MM/DD ") of the stamp are left out.
  const std::string& line = state_.log.LatestLogLine();
  services_.view.ShowLatestLogLine(line.size() > 6 ? line.substr(6) : std::string());
}

bool Controller::SaveSettings(SettingsSections sections, const Settings& edited) {
  const std::string oldWorkFolder = state_.settings.base.WorkFolder;
  state_.settings = edited;
  // The send state follows the work folder at once, so no sent mark is kept in the old one only,
  // and before the settings name the new folder: a crash in between leaves them naming the old
  // one, whose state is still whole.
  if (state_.settings.base.WorkFolder != oldWorkFolder) {
    state_.sendState.Files().SetFolder(state_.settings.base.WorkFolder);
    state_.sendState.Save(state_.table);
  }
  PasswordPlaces places;
  if (sections.mail) places.smtp = StorePassword(parts_.smtpPassword, SettingsPassword::Smtp);
  // Only a calendar on a server has a password to keep: for any other schedule file the keyring is
  // not asked, and the settings file keeps no password either.
  if (sections.base) {
    places.calendar = IsCalendarAddress(state_.settings.base.ScheduleFile)
                          ? StorePassword(parts_.calendarPassword, SettingsPassword::Calendar)
                          : PasswordPlace::Elsewhere;
  }
  const bool saved = yosmera::SaveSettings(services_.store, sections, state_.settings, places);
  if (!saved) state_.log.WriteLog("設定の保存に失敗しました。");
  return saved;
}

PasswordPlace Controller::StorePassword(PasswordKeeper& keeper, SettingsPassword which) {
  // The store follows the keyring's late answer with the password of the settings of that moment.
  return keeper.Store(PasswordOf(state_.settings, which), [this, which](PasswordPlace moved) {
    if (!SavePassword(services_.store, state_.settings, which, moved))
      state_.log.WriteLog("設定の保存に失敗しました。");
  });
}

}  // namespace yosmera
