// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/ScheduleLoader.h"

#include "common/FormatText.h"
#include "common/Utf16Text.h"
#include "mail/MailBody.h"
#include "schedule/ScheduleBackup.h"

namespace yosmera {

void ScheduleLoader::WriteBackup() {
  const std::string& folder = context_.settings.base.TempDir;
  if (WriteScheduleBackup(folder, context_.table, context_.store) != 0) {
    context_.log.WriteLog("スケジュールデータのバックアップに失敗しました。(%s)", ScheduleBackupPath(folder).c_str());
  }
}

int ScheduleLoader::LoadConfiguredWay(const std::string& path, LoadMode mode) {
  return LoadScheduleFile(path, context_.table, mode, context_.settings.base.PastDataCancel, context_.clock);
}

void ScheduleLoader::RefreshAndSave() {
  view_.RefreshOpenViews();
  context_.SaveSendState();
}

void ScheduleLoader::ShowDataState() { status_.ShowDataState(context_.table); }

void ScheduleLoader::ReportLoadError(int result, bool showBox) {
  if (result <= 0) {
    context_.log.WriteLog("スケジュールデータエラー　行番号=%d", -result);
    if (showBox) {
      prompter_.ShowMessage(
          FormatText(kSubjectCapacity, "スケジュールデータにエラーが有ります。\n\n行番号=%d", -result));
    }
  } else {
    context_.log.WriteLog("スケジュール数が多すぎます　行番号=%d", result);
    if (showBox) {
      prompter_.ShowMessage(FormatText(kSubjectCapacity, "スケジュール数が多すぎます。\n\n行番号=%d", result));
    }
  }
}

void ScheduleLoader::CheckLoadedBodies(bool showBox) {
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
    const std::string line = FormatText(kBodyCapacity, "メール本文誤り：%s(No.:%04d %04d/%02d/%02d %02d:%02d-%s)",
                                        error.c_str(), position, r.Start.year + 1900, r.Start.month + 1,
                                        r.Start.monthDay, r.Start.hour, r.Start.minute, endTime.c_str());
    context_.log.WriteLog("%s", line.c_str());
    errorFound = true;
  }
  if (errorFound && showBox) {
    prompter_.ShowMessage("読み込みデータのメール本文に誤りがあります。\n\n詳細はログ表示を確認して下さい。");
  }
}

}  // namespace yosmera
