// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/FileCommands.h"

#include <filesystem>

#include "calendar/ScheduleSources.h"
#include "common/FormatText.h"
#include "common/UiText.h"
#include "common/Utf16Text.h"
#include "settings/ChooserFolder.h"

namespace yosmera {
namespace {

// The chooser's title and the two log formats, each with one %s for the path.
struct OpenCommandTexts {
  const char* chooserTitle;
  const char* success;
  const char* failure;
};

// New replaces the table and Add merges into it. Update, and any value outside the enum, falls
// past the switch to Update.
LoadMode LoadModeOf(OpenMode mode) {
  switch (mode) {
    case OpenMode::New: return LoadMode::Replace;
    case OpenMode::Add: return LoadMode::Merge;
    case OpenMode::Update: break;
  }
  return LoadMode::Update;
}

// Same pattern as LoadModeOf: Update and any unlisted value get the update texts.
OpenCommandTexts TextsFor(OpenMode mode) {
  switch (mode) {
    case OpenMode::New:
      return {UiText("新規ファイルを開く"), "新規スケジュールデータを読み込みました。(%s)",
              "新規スケジュールデータを読み込みに失敗しました。(%s)"};
    case OpenMode::Add:
      return {UiText("追加ファイルを開く"), "追加スケジュールデータを読み込みました。(%s)",
              "追加スケジュールデータを読み込みに失敗しました。(%s)"};
    case OpenMode::Update: break;
  }
  return {UiText("更新ファイルを開く"), "更新スケジュールデータを読み込みました。(%s)",
          "更新スケジュールデータを読み込みに失敗しました。(%s)"};
}

}  // namespace

// A cancelled chooser changes nothing. The backup is written before the load touches the table.
// The path is cut to kPathCapacity, and that cut path is the one logged and remembered.
void FileCommands::OpenCommand(OpenMode mode) {
  const OpenCommandTexts texts = TextsFor(mode);
  const std::optional<std::string> chosen = uses_.prompter.ChooseFileToOpen(texts.chooserTitle, ChooserStart());
  if (!chosen) return;
  uses_.loader.WriteBackup();
  const std::string path = CutToCapacity(*chosen, kPathCapacity);
  const LoadResult result = uses_.loader.LoadConfiguredWay(path, LoadModeOf(mode));
  if (!result.Succeeded()) {
    uses_.log.WriteLog(texts.failure, path.c_str());
    uses_.loader.ReportLoadError(path, result, true);
    return;
  }
  uses_.log.WriteLog(texts.success, path.c_str());
  uses_.loader.RefreshAndSave();
  // Only a load that leaves at least one appointment makes the path the overwrite target. An empty
  // table keeps the earlier target.
  if (uses_.table.Count() >= 1) {
    currentScheduleFile_ = path;
    uses_.loader.CheckLoadedBodies(true);
  } else {
    uses_.prompter.ShowMessage(UiText("スケジュールデータが有りません。"));
  }
  uses_.loader.ShowDataState();
}

// Starts from the last opened or saved file, else the configured schedule file; the work folder is
// passed as well.
std::string FileCommands::ChooserStart() const {
  return ChooserFolder(currentScheduleFile_.empty() ? uses_.settings.base.ScheduleFile : currentScheduleFile_,
                       uses_.settings.base.WorkFolder);
}

void FileCommands::SaveOverwriteCommand() {
  // The overwrite target comes only from a successful open or from a save-as.
  if (currentScheduleFile_.empty()) {
    uses_.prompter.ShowMessage(UiText("保存するファイルの指定が有りません。"));
    return;
  }
  const std::string& path = currentScheduleFile_;
  if (!uses_.prompter.AskOkCancel(
          FormatText(kBodyCapacity, UiText("スケジュールファイル(%s)を更新しますか？"), path.c_str()))) {
    return;
  }
  // Only success is logged here, because Save reports its own failures.
  if (Save(path)) uses_.log.WriteLog("スケジュールデータを上書き保存しました。。(%s)", path.c_str());
}

void FileCommands::SaveAsCommand() {
  const std::optional<std::string> chosen = uses_.prompter.ChooseFileToSave(ChooserStart());
  if (!chosen) return;
  const std::string path = CutToCapacity(*chosen, kPathCapacity);
  // The chooser replaces without asking; a file written over is lost.
  std::error_code error;
  // With the error_code overload, a path whose existence cannot be checked counts as absent: no
  // question is asked, and Save reports any failure.
  if (std::filesystem::exists(path, error) &&
      !uses_.prompter.AskOkCancel(
          FormatText(kBodyCapacity, UiText("%s は既に有ります。\n\n置き換えますか？"), path.c_str()))) {
    return;
  }
  const bool saved = Save(path);
  // Set even when the save failed, so the next overwrite tries the same path again.
  currentScheduleFile_ = path;
  if (saved) uses_.log.WriteLog("スケジュールデータ(%s)を保存しました。", path.c_str());
}

// A name ending in ".ics" is written as iCalendar, any other as a schedule file.
bool FileCommands::Save(const std::string& path) {
  // No outcome means the table is too large for iCalendar, and nothing was written.
  const std::optional<WriteOutcome> written =
      SaveScheduleFile(path, uses_.table, uses_.store, uses_.clock.Now(), uses_.calendars);
  if (!written) {
    uses_.log.WriteLog("スケジュールデータがiCalendar形式には大きすぎるため保存出来ません。(%s)", path.c_str());
    uses_.prompter.ShowMessage(
        UiText("スケジュールデータがiCalendar形式には大きすぎるため保存出来ません。\n\nCSV形式で保存して下さい。"));
    return false;
  }
  if (written->Ok()) return true;
  // The reason goes both to the log and to the message box.
  const std::string reason = written->Reason();
  uses_.log.WriteLog("スケジュールデータの保存に失敗しました。(%s)", path.c_str());
  uses_.log.WriteLog("%s", reason.c_str());
  uses_.prompter.ShowMessage(FormatText(kBodyCapacity, UiText("スケジュールデータを保存出来ません。\n\n%s\n%s"),
                                        path.c_str(), reason.c_str()));
  return false;
}

void FileCommands::OnExternalUpdate(std::uint32_t value) {
  // The value is only logged, as eight hex digits (255 gives 000000ff). The re-read happens
  // whatever it is.
  uses_.log.WriteLog("スケジュールデータ更新メッセージ受信 (%08x)", value);
  UpdateFromScheduleFile();
}

void FileCommands::UpdateFromScheduleFile() {
  // The backup is written even when no schedule file is configured.
  uses_.loader.WriteBackup();
  const std::string path = CutToCapacity(uses_.settings.base.ScheduleFile, kPathCapacity);
  if (path.empty()) {
    uses_.log.WriteLog("スケジュールファイルが設定されていません。");
    return;
  }
  // The log lines use the name ScheduleNameForLog gives, while the error report gets the full
  // path.
  const std::string shown = ScheduleNameForLog(path);
  // The re-read leaves the overwrite target as it was.
  const LoadResult result = uses_.loader.LoadConfiguredWay(path, LoadMode::Update);
  if (!result.Succeeded()) {
    uses_.log.WriteLog("スケジュールデータを読み込みに失敗しました。(%s)", shown.c_str());
    uses_.loader.ReportLoadError(path, result, false);
    return;
  }
  uses_.log.WriteLog("スケジュールデータを読み込みました。(%s)", shown.c_str());
  uses_.loader.RefreshAndSave();
  uses_.loader.CheckLoadedBodies(false);
  uses_.loader.ShowDataState();
}

void FileCommands::OnMalformedUpdate(const std::string& reason) {
  // The table is left untouched; the message is only logged.
  uses_.log.WriteLog("不正なスケジュールデータ更新メッセージを無視しました。(%s)", reason.c_str());
}

}  // namespace yosmera
