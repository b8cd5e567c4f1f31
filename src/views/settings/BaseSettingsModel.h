// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base settings dialog as values: what its controls hold, and how the base settings map onto
// them and back.
#include <array>
#include <string>

#include "common/UiText.h"
#include "settings/Settings.h"

namespace yosmera {

// Log lines: the log keeps its texts whatever the language of the windows.
inline constexpr const char* kBaseSettingsDone = "基本設定完了";
inline constexpr const char* kStartAtLoginNotSetLine = "ログイン時の起動を設定出来ませんでした。";

inline constexpr const char* kWorkFolderChooserTitle = UiText("ログファイル保存フォルダの選択");
inline constexpr const char* kUnusableWorkFolder = UiText("作業用フォルダは使用出来ません。");
inline constexpr const char* kStartAtLoginNotSet = UiText("ログイン時の起動を設定出来ませんでした。");

// Radio buttons "選択スタート", "自動スタート", "手動スタート", in the order of StartOption.
inline constexpr int kStartOptionCount = 3;
// Radio buttons "今日", "今週", "今週＋来週", "今月", "全て": QuickDispSchedule 0 … 4.
inline constexpr int kQuickChoiceCount = 5;
// The look-ahead box: a day to a year after today.
inline constexpr int kFewestLookAheadDays = 1;
inline constexpr int kMostLookAheadDays = 366;

struct BaseSettingsForm {
  bool dropPastAppointments = false;
  bool dailyReread = false;
  std::string scheduleFile;  // a schedule file, a calendar file or a calendar's address
  std::string calendarUser;
  std::string calendarPass;
  int lookAheadDays = 0;
  std::string workFolder;
  bool deleteMailScripts = false;
  std::array<bool, kStartOptionCount> startOption{};
  std::array<bool, kQuickChoiceCount> quickChoice{};
  bool startAtLogin = false;  // the desktop's autostart entry, kept outside the settings
};

// An AutoStart outside 0 and 1 shows the manual start; a QuickDispSchedule outside 0 … 4 shows no
// quick display choice.
BaseSettingsForm BaseFormFromSettings(const BaseSettings& settings, bool startAtLogin);

// The form written over the settings: AutoStart from the first start option that is on (2 when
// neither of the first two is), QuickDispSchedule from the first quick display choice that is on
// (unchanged when none is). The calendar's user name and password keep at most 255 characters.
void ApplyBaseForm(const BaseSettingsForm& form, BaseSettings& settings);

// Whether the folder can hold the work files: a probe file is created in it and removed again. A
// file of that name that was there before is only opened for appending, and left alone.
bool ProbeWorkFolder(const std::string& folder);

}  // namespace yosmera
