// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/FileCommands.h"
#include "common/FormatText.h"
#include "common/Utf16Text.h"
#include "schedule/ScheduleCsvWriter.h"
#include "schedule/ScheduleMerge.h"

namespace yosmera {
namespace {

struct OpenCommandTexts {
  const char* chooserTitle;
  const char* success;
  const char* failure;
};

OpenCommandTexts TextsFor(OpenMode mode) {
  switch (mode) {
    case OpenMode::New:
      return {"新規ファイルを開く", "新規スケジュールデータを読み込みました。(%s)",
              "新規スケジュールデータを読み込みに失敗しました。(%s)"};
    case OpenMode::Add:
      return {"追加ファイルを開く", "追加スケジュールデータを読み込みました。(%s)",
              "追加スケジュールデータを読み込みに失敗しました。(%s)"};
    case OpenMode::Update: break;
  }
  return {"更新ファイルを開く", "更新スケジュールデータを読み込みました。(%s)",
          "更新スケジュールデータを読み込みに失敗しました。(%s)"};
}

}  // namespace

void FileCommands::OpenCommand(OpenMode mode) {
  const OpenCommandTexts texts = TextsFor(mode);
  const std::optional<std::string> chosen = prompter_.ChooseFileToOpen(texts.chooserTitle);
  if (!chosen) return;
  loader_.WriteBackup();
  const std::string path = CutToCapacity(*chosen, kPathCapacity);
  const LoadMode loadMode = mode == OpenMode::New ? LoadMode::Replace : LoadMode::Merge;
  const int result = loader_.LoadConfiguredWay(path, loadMode);
  if (result != 0) {
    context_.log.WriteLog(texts.failure, path.c_str());
    loader_.ReportLoadError(result, true);
    return;
  }
  context_.log.WriteLog(texts.success, path.c_str());
  if (mode == OpenMode::Update) DropUnmarked(context_.table);
  loader_.RefreshAndSave();
  if (context_.table.Count() >= 1) {
    currentScheduleFile_ = path;
    loader_.CheckLoadedBodies(true);
  } else {
    prompter_.ShowMessage("スケジュールデータが有りません。");
  }
  loader_.ShowDataState();
}

void FileCommands::SaveOverwriteCommand() {
  if (currentScheduleFile_.empty()) {
    prompter_.ShowMessage("保存するファイルの指定が有りません。");
    return;
  }
  const std::string& path = currentScheduleFile_;
  if (!prompter_.AskOkCancel(FormatText(kBodyCapacity, "スケジュールファイル(%s)を更新しますか？", path.c_str()))) {
    return;
  }
  if (WriteScheduleCsv(context_.table, path, context_.store) != 0) {
    context_.log.WriteLog("スケジュールデータの保存に失敗しました。(%s)", path.c_str());
  } else {
    context_.log.WriteLog("スケジュールデータを上書き保存しました。。(%s)", path.c_str());
  }
}

void FileCommands::SaveAsCommand() {
  const std::optional<std::string> chosen = prompter_.ChooseFileToSave();
  if (!chosen) return;
  const std::string path = CutToCapacity(*chosen, kPathCapacity);
  const int result = WriteScheduleCsv(context_.table, path, context_.store);
  currentScheduleFile_ = path;
  if (result != 0) {
    context_.log.WriteLog("スケジュールデータの保存に失敗しました。(%s)", path.c_str());
  } else {
    context_.log.WriteLog("スケジュールデータ(%s)を保存しました。", path.c_str());
  }
}

void FileCommands::OnExternalUpdate(std::uint32_t value) {
  context_.log.WriteLog("スケジュールデータ更新メッセージ受信 (%08x)", value);
  loader_.WriteBackup();
  const std::string path = CutToCapacity(context_.settings.base.ScheduleFile, kPathCapacity);
  if (path.empty()) {
    context_.log.WriteLog("スケジュールファイルが設定されていません。");
    return;
  }
  const int result = loader_.LoadConfiguredWay(path, LoadMode::Merge);
  if (result != 0) {
    context_.log.WriteLog("スケジュールデータを読み込みに失敗しました。(%s)", path.c_str());
    loader_.ReportLoadError(result, false);
    return;
  }
  context_.log.WriteLog("スケジュールデータを読み込みました。(%s)", path.c_str());
  DropUnmarked(context_.table);
  loader_.RefreshAndSave();
  loader_.CheckLoadedBodies(false);
  loader_.ShowDataState();
}

void FileCommands::OnMalformedUpdate(const std::string& reason) {
  context_.log.WriteLog("不正なスケジュールデータ更新メッセージを無視しました。(%s)", reason.c_str());
}

}  // namespace yosmera
