// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/SimulateCommand.h"

#include "calendar/ScheduleSources.h"
#include "common/FormatText.h"
#include "common/Utf16Text.h"
#include "schedule/SendState.h"
#include "settings/Settings.h"
#include "simulator/NotificationSimulator.h"
#include "simulator/PowerOffRun.h"

namespace yosmera {
namespace {

// The program's own report of a failed read: a data error or one schedule too many with the line,
// or why a calendar could not be read.
std::string ReadErrorLine(const LoadResult& result) {
  switch (result.status) {
    case LoadStatus::Loaded:
    case LoadStatus::Unchanged: break;
    case LoadStatus::CannotOpen: return FormatText(kSubjectCapacity, "スケジュールデータエラー　行番号=%d", 1);
    case LoadStatus::DataError: return FormatText(kSubjectCapacity, "スケジュールデータエラー　行番号=%d", result.line);
    case LoadStatus::TooMany:
      return result.line > 0 ? FormatText(kSubjectCapacity, "スケジュール数が多すぎます　行番号=%d", result.line)
                             : FormatText(kSubjectCapacity, "スケジュール数が多すぎます（%d件まで）", kMaxSchedules);
    case LoadStatus::Unreadable: return result.reason;
  }
  return {};
}

// A calendar as the program would have read it over the days of the run: from the Sunday of the
// first day's week through the look-ahead after the last day.
ScheduleWindow WindowOfRun(const Calendar& calendar, const SimulateArguments& arguments, int lookAheadDays) {
  return {MakeScheduleWindow(calendar, LocalTimeOf(calendar, arguments.from, 0, 0), 0).first,
          MakeScheduleWindow(calendar, LocalTimeOf(calendar, arguments.to, 0, 0), lookAheadDays).end};
}

// Fills the table; an empty text on success, else the line to report. What the reading had to say
// goes to `notes`.
std::string LoadAppointments(const SimulateArguments& arguments, const Settings& settings,
                             const CalendarSupport& calendars, ScheduleTable& table, std::string& notes) {
  if (arguments.scheduleFile) {
    const std::string name = CutToCapacity(*arguments.scheduleFile, kPathCapacity);
    ScheduleSourceOptions options;
    options.window = WindowOfRun(table.Calendar(), arguments, settings.base.LookAheadDays);
    options.user = settings.base.CalendarUser;
    options.password = settings.base.CalendarPass;
    options.calendars = calendars;
    ServerCalendarMemo memo;
    const LoadResult result = LoadScheduleFile(name, table, LoadMode::Replace, options, memo);
    for (const std::string& line : result.logLines) notes += line + "\n";
    return result.Succeeded() ? std::string() : ReadErrorLine(result);
  }
  // A missing flag file only loses the live marks, which the simulation does not read.
  switch (SendStateFiles(settings.base.WorkFolder).RestoreSendState(table)) {
    case RestoreOutcome::NothingSaved:
      return "保存されたスケジュールが有りません。--schedule でスケジュールファイルを指定してください。";
    case RestoreOutcome::CopyUnreadable: return "バックアップ　スケジュールの読み込みに失敗しました。";
    case RestoreOutcome::Restored:
    case RestoreOutcome::FlagsUnreadable:
    case RestoreOutcome::FlagsOfAnotherCopy: break;
  }
  return {};
}

}  // namespace

int RunSimulateCommand(const SimulateArguments& arguments, SettingsStore& store, const std::string& currentFolder,
                       const Clock& clock, SimulateOutput& output, const CalendarSupport& calendars) {
  Settings settings;
  LoadSettings(store, currentFolder, settings);
  ScheduleTable table(clock);
  const std::string error = LoadAppointments(arguments, settings, calendars, table, output.error);
  if (!error.empty()) {
    output.error += error + "\n";
    return kSimulateFailed;
  }
  NotificationSimulator simulator(table, settings);
  if (simulator.BeginTestRun(arguments.from, arguments.to, true) == TestRunStart::EndBeforeStart) {
    output.error += std::string(kEndBeforeStartMessage) + "\n";
    return kSimulateFailed;
  }
  RunToEndWithPowerOff(simulator, table.Calendar(), arguments.powerOff);
  output.log = simulator.TakeLogText();
  return 0;
}

}  // namespace yosmera
