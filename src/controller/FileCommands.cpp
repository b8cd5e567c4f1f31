// Loading and saving schedule files: the user's open and save commands, the external update
// message, and the reports every load ends with.
#include "common/FormatText.h"
#include "common/Utf16Text.h"
#include "controller/Controller.h"
#include "mail/MailBody.h"
#include "schedule/ScheduleMerge.h"
#include "schedule/ScheduleBackup.h"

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
    case OpenMode::Update:
      break;
  }
  return {"更新ファイルを開く", "更新スケジュールデータを読み込みました。(%s)",
          "更新スケジュールデータを読み込みに失敗しました。(%s)"};
}

}  // namespace

void Controller::WriteBackup() {
  const std::string& folder = context_.settings.base.TempDir;
  if (WriteScheduleBackup(folder, context_.table, context_.store) != 0) {
    context_.log.WriteLog("スケジュールデータのバックアップに失敗しました。(%s)",
                          ScheduleBackupPath(folder).c_str());
  }
}

int Controller::LoadConfiguredWay(const std::string& path, LoadMode mode) {
  return LoadScheduleFile(path, context_.table, mode, context_.settings.base.PastDataCancel, context_.clock);
}

void Controller::OpenCommand(OpenMode mode) {
  const OpenCommandTexts texts = TextsFor(mode);
  const std::optional<std::string> chosen = services_.prompter.ChooseFileToOpen(texts.chooserTitle);
  if (!chosen) return;
  WriteBackup();
  const std::string path = CutToCapacity(*chosen, kPathCapacity);
  const int result = LoadConfiguredWay(path, mode == OpenMode::New ? LoadMode::Replace : LoadMode::Merge);
  if (result != 0) {
    context_.log.WriteLog(texts.failure, path.c_str());
    ReportLoadError(result, true);
    return;
  }
  context_.log.WriteLog(texts.success, path.c_str());
  if (mode == OpenMode::Update) DropUnmarked(context_.table);
  services_.view.RefreshOpenViews();
  SaveSendStateNow();
  if (context_.table.Count() >= 1) {
    currentScheduleFile_ = path;
    CheckLoadedBodies(true);
  } else {
    services_.prompter.ShowMessage("スケジュールデータが有りません。");
  }
  ShowDataState();
}

void Controller::SaveOverwriteCommand() {
  if (currentScheduleFile_.empty()) {
    services_.prompter.ShowMessage("保存するファイルの指定が有りません。");
    return;
  }
  const std::string& path = currentScheduleFile_;
  if (!services_.prompter.AskOkCancel(
          FormatText(kBodyCapacity, "スケジュールファイル(%s)を更新しますか？", path.c_str()))) {
    return;
  }
  if (WriteScheduleCsv(context_.table, path, context_.store) != 0) {
    context_.log.WriteLog("スケジュールデータの保存に失敗しました。(%s)", path.c_str());
  } else {
    context_.log.WriteLog("スケジュールデータを上書き保存しました。。(%s)", path.c_str());
  }
}

void Controller::SaveAsCommand() {
  const std::optional<std::string> chosen = services_.prompter.ChooseFileToSave();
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

void Controller::OnExternalUpdate(std::uint32_t value) {
  context_.log.WriteLog("スケジュールデータ更新メッセージ受信 (%08x)", value);
  WriteBackup();
  const std::string path = CutToCapacity(context_.settings.base.ScheduleFile, kPathCapacity);
  if (path.empty()) {
    context_.log.WriteLog("スケジュールファイルが設定されていません。");
    return;
  }
  const int result = LoadConfiguredWay(path, LoadMode::Merge);
  if (result != 0) {
    context_.log.WriteLog("スケジュールデータを読み込みに失敗しました。(%s)", path.c_str());
    ReportLoadError(result, false);
    return;
  }
  context_.log.WriteLog("スケジュールデータを読み込みました。(%s)", path.c_str());
  DropUnmarked(context_.table);
  SaveSendStateNow();
  services_.view.RefreshOpenViews();
  CheckLoadedBodies(false);
  ShowDataState();
}

void Controller::OnMalformedUpdate(const std::string& reason) {
  context_.log.WriteLog("不正なスケジュールデータ更新メッセージを無視しました。(%s)", reason.c_str());
}

void Controller::ReportLoadError(int result, bool showBox) {
  if (result <= 0) {
    context_.log.WriteLog("スケジュールデータエラー　行番号=%d", -result);
    if (showBox) {
      services_.prompter.ShowMessage(
          FormatText(kSubjectCapacity, "スケジュールデータにエラーが有ります。\n\n行番号=%d", -result));
    }
  } else {
    context_.log.WriteLog("スケジュール数が多すぎます　行番号=%d", result);
    if (showBox) {
      services_.prompter.ShowMessage(
          FormatText(kSubjectCapacity, "スケジュール数が多すぎます。\n\n行番号=%d", result));
    }
  }
}

void Controller::CheckLoadedBodies(bool showBox) {
  bool errorFound = false;
  int position = 0;
  for (const int index : OrderByStart(context_.table)) {
    ++position;
    const ScheduleRecord& r = context_.table.Record(index);
    std::string error;
    std::string body = r.Body;
    std::string attachments;
    if (ExpandMailBody(body, attachments, true, error) == 0) continue;
    const std::string endTime = EndTimeText(r);
    const std::string line = FormatText(
        kBodyCapacity, "メール本文誤り：%s(No.:%04d %04d/%02d/%02d %02d:%02d-%s)", error.c_str(), position,
        r.Start.year + 1900, r.Start.month + 1, r.Start.monthDay, r.Start.hour, r.Start.minute,
        endTime.c_str());
    context_.log.WriteLog("%s", line.c_str());
    errorFound = true;
  }
  if (errorFound && showBox) {
    services_.prompter.ShowMessage(
        "読み込みデータのメール本文に誤りがあります。\n\n詳細はログ表示を確認して下さい。");
  }
}

}  // namespace yosmera
