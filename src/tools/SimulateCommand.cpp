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
  // A missing flag file (-2) only loses the live marks, which the simulation does not read.
  if (SendStateFiles(settings.base.TempDir).RestoreSendState(table) == RestoreOutcome::CopyUnreadable) {
    return "バックアップ　スケジュールの読み込みに失敗しました。";
  }
  return {};
}

}  // namespace

int RunSimulateCommand(const SimulateArguments& arguments, SettingsStore& store, const std::string& currentFolder,
                       const Clock& clock, std::ostream& out, std::ostream& err) {
  Settings settings;
  LoadSettings(store, currentFolder, settings);
  ScheduleTable table(clock);
  if (const std::string error = LoadAppointments(arguments, settings, table, clock); !error.empty()) {
    err << error << '\n';
    return kSimulateFailed;
  }
  NotificationSimulator simulator(table, settings);
  if (simulator.BeginTestRun(arguments.from, arguments.to, true) == TestRunStart::EndBeforeStart) {
    err << kEndBeforeStartMessage << '\n';
    return kSimulateFailed;
  }
  RunToEndWithPowerOff(simulator, table.Calendar(), arguments.powerOff);
  out << simulator.LogText();
  out.flush();
  return out ? 0 : 1;
}

}  // namespace yosmera
