// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/SimulateCommand.h"

#include "common/FormatText.h"
#include "common/Utf16Text.h"
#include "schedule/ScheduleCsvReader.h"
#include "schedule/SendState.h"
#include "settings/Settings.h"
#include "simulator/NotificationSimulator.h"
#include "simulator/PowerOffRun.h"

namespace yosmera {
namespace {

// The program's own report of a failed read: a data error or one schedule too many, with the line.
std::string ReadErrorLine(int result) {
  if (result < 0) return FormatText(kSubjectCapacity, "スケジュールデータエラー　行番号=%d", -result);
  return FormatText(kSubjectCapacity, "スケジュール数が多すぎます　行番号=%d", result);
}

// Fills the table; an empty text on success, else the line to report.
std::string LoadAppointments(const SimulateArguments& arguments, const Settings& settings, ScheduleTable& table,
                             const Clock& clock) {
  if (arguments.scheduleFile) {
    const std::string path = CutToCapacity(*arguments.scheduleFile, kPathCapacity);
    const int result = LoadScheduleFile(path, table, LoadMode::Replace, 0, clock);
    return result == 0 ? std::string() : ReadErrorLine(result);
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
                       const Clock& clock, SimulateOutput& output) {
  Settings settings;
  LoadSettings(store, currentFolder, settings);
  ScheduleTable table(clock);
  if (const std::string error = LoadAppointments(arguments, settings, table, clock); !error.empty()) {
    output.error = error + "\n";
    return kSimulateFailed;
  }
  NotificationSimulator simulator(table, settings);
  if (simulator.BeginTestRun(arguments.from, arguments.to, true) == TestRunStart::EndBeforeStart) {
    output.error = std::string(kEndBeforeStartMessage) + "\n";
    return kSimulateFailed;
  }
  RunToEndWithPowerOff(simulator, table.Calendar(), arguments.powerOff);
  output.log = simulator.TakeLogText();
  return 0;
}

}  // namespace yosmera
