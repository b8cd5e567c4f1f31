// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/ScheduleLoader.h"

#include "common/FormatText.h"
#include "common/UiText.h"
#include "common/Utf16Text.h"
#include "mail/MailBody.h"
#include "schedule/ScheduleBackup.h"

namespace yosmera {

// The backup is written from the configured work folder; on failure the log line names the backup
// path built from that same folder and the outcome's reason, and the caller carries on because
// nothing is returned.
void ScheduleLoader::WriteBackup() {
  const std::string& folder = uses_.settings.base.WorkFolder;
  if (const WriteOutcome written = WriteScheduleBackup(folder, uses_.table, uses_.store); !written.Ok()) {
    uses_.log.WriteLog("スケジュールデータのバックアップに失敗しました。(%s：%s)", ScheduleBackupPath(folder).c_str(),
                       written.Reason().c_str());
  }
}

// `now` is read once, so the cut-off for past appointments and the look-ahead window start from
// the same instant.
LoadResult ScheduleLoader::LoadConfiguredWay(const std::string& name, LoadMode mode) {
  const BaseSettings& base = uses_.settings.base;
  const LocalTime now = uses_.clock.Now();
  ScheduleSourceOptions options;
  // Past appointments are dropped only when the setting is exactly 1; any other value leaves
  // `dropBefore` unset.
  if (base.DropPastAppointments == 1) options.dropBefore = now;
  options.window = MakeScheduleWindow(uses_.table.Calendar(), now, base.LookAheadDays);
  options.user = base.CalendarUser;
  options.password = base.CalendarPass;
  options.calendars = uses_.calendars;
  // `serverMemo_` belongs to this loader and goes into every load, so whatever the source keeps in
  // it lasts from one load to the next.
  LoadResult result = LoadScheduleFile(name, uses_.table, mode, options, serverMemo_);
  // Whatever the source reported is logged whether the load succeeded or not.
  for (const std::string& line : result.logLines) uses_.log.WriteLog("%s", line.c_str());
  return result;
}

// The views are redrawn first; the send state of the same table is saved after them.
void ScheduleLoader::RefreshAndSave() {
  uses_.view.RefreshOpenViews();
  uses_.sendState.Save(uses_.table);
}

void ScheduleLoader::ShowDataState() { uses_.status.ShowDataState(uses_.table); }

void ScheduleLoader::ReportLoadError(const std::string& name, const LoadResult& result, bool showBox) {
  const std::string shown = ScheduleNameForLog(name);
  std::string message;
  // Loaded and Unchanged return at once, so a successful load writes neither a log line nor a
  // message box.
  switch (result.status) {
    case LoadStatus::Loaded:
    case LoadStatus::Unchanged: return;
    case LoadStatus::CannotOpen:
    case LoadStatus::DataError: {
      // A file that cannot be opened is reported as an error in its first line.
      const int line = result.status == LoadStatus::DataError ? result.line : 1;
      uses_.log.WriteLog("スケジュールデータエラー　行番号=%d", line);
      uses_.log.WriteLog("%s", result.reason.c_str());
      message = FormatText(kBodyCapacity, UiText("スケジュールデータにエラーが有ります。\n\n%s\n行番号=%d\n%s"),
                           shown.c_str(), line, result.reason.c_str());
      break;
    }
    case LoadStatus::TooMany:
      // A positive line points into a file. Zero or less means the source had no lines, so the cap
      // `kMaxSchedules` is reported in its place.
      if (result.line > 0) {
        uses_.log.WriteLog("スケジュール数が多すぎます　行番号=%d", result.line);
        message = FormatText(kBodyCapacity, UiText("スケジュール数が多すぎます。\n\n%s\n行番号=%d"), shown.c_str(),
                             result.line);
      } else {
        // A calendar has no lines to name.
        uses_.log.WriteLog("スケジュール数が多すぎます（%d件まで）", kMaxSchedules);
        message = FormatText(kBodyCapacity, UiText("スケジュール数が多すぎます。\n\n%s\n%d件まで読み込めます。"),
                             shown.c_str(), kMaxSchedules);
      }
      break;
    case LoadStatus::Unreadable:
      uses_.log.WriteLog("%s", result.reason.c_str());
      message = FormatText(kBodyCapacity, UiText("スケジュールデータを読み込めません。\n\n%s\n%s"), shown.c_str(),
                           result.reason.c_str());
      break;
  }
  // With `showBox` false the failure reaches only the log.
  if (showBox) uses_.prompter.ShowMessage(message);
}

void ScheduleLoader::CheckLoadedBodies(bool showBox) {
  bool errorFound = false;
  int position = 0;
  // `position` is the 1-based rank in start order, not the table index, so the third appointment
  // by start time logs as No.:0003.
  for (const int index : OrderByStart(uses_.table)) {
    ++position;
    const ScheduleRecord& r = uses_.table.Record(index);
    // The body is copied because the expansion rewrites the string it is given; this leaves the
    // stored record untouched, and the collected attachments are thrown away.
    std::string body = r.Body;
    std::vector<std::string> attachments;
    const std::optional<BodyMarkError> error = ExpandMailBody(body, attachments, true);
    if (!error) continue;
    const std::string endTime = EndTimeText(r);
    // The start fields count the year from 1900 and the month from 0, as in `struct tm`, hence the
    // +1900 and +1 before printing.
    const std::string line = FormatText(kBodyCapacity, "メール本文誤り：%s(No.:%04d %04d/%02d/%02d %02d:%02d-%s)",
                                        error->text.c_str(), position, r.Start.year + 1900, r.Start.month + 1,
                                        r.Start.monthDay, r.Start.hour, r.Start.minute, endTime.c_str());
    uses_.log.WriteLog("%s", line.c_str());
    errorFound = true;
  }
  // The box is shown only after the loop, once for all faulty bodies, however many there are.
  if (errorFound && showBox) {
    uses_.prompter.ShowMessage(
        UiText("読み込みデータのメール本文に誤りがあります。\n\n詳細はログ表示を確認して下さい。"));
  }
}

}  // namespace yosmera
