// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/TrayMenu.h"

#include <array>

#include "common/UiText.h"
#include "common/Utf16Text.h"

namespace yosmera {
namespace {

using enum TrayEntryKind;

// Twelve entries. The five level-1 entries after the SubMenu head at position 2 form its sub-menu,
// and the separator among them divides weeks from days. Only ShowReport entries carry a period.
constexpr std::array<TrayMenuEntry, 12> kTrayMenu{{
    {Command, 0, UiText("スケジュール通知を開く(&O)"), TrayCommand::OpenMainWindow, std::nullopt},
    {Separator, 0, "", TrayCommand::None, std::nullopt},
    {SubMenu, 0, UiText("予定表示(&S)"), TrayCommand::None, std::nullopt},
    {Command, 1, UiText("今週の予定(&W)"), TrayCommand::ShowReport, Period::ThisWeek},
    {Command, 1, UiText("次週の予定(&N)"), TrayCommand::ShowReport, Period::NextWeek},
    {Separator, 1, "", TrayCommand::None, std::nullopt},
    {Command, 1, UiText("今日の予定(&D)"), TrayCommand::ShowReport, Period::Today},
    {Command, 1, UiText("明日の予定(&X)"), TrayCommand::ShowReport, Period::Tomorrow},
    {Command, 1, UiText("明後日の予定(&Y)"), TrayCommand::ShowReport, Period::DayAfterTomorrow},
    {Command, 0, UiText("ログ表示(&L)"), TrayCommand::ShowLog, std::nullopt},
    {Separator, 0, "", TrayCommand::None, std::nullopt},
    {Command, 0, UiText("終了(&X)"), TrayCommand::Exit, std::nullopt},
}};

}  // namespace

std::span<const TrayMenuEntry> TrayMenuEntries() { return kTrayMenu; }

std::string TrayToolTipText(const TrayState& state) {
  const auto shortened = [](const std::string& line) {
    // A line of up to 40 units stays whole. A longer one is cut to 40 units and "…" is added, so a
    // 50-unit subject shows as 41 units.
    return Utf16Length(line) <= kTrayLineUnits ? line : CutToCapacity(line, kTrayLineUnits) + "…";
  };
  // runLabel goes in uncut; only the reminder and failure lines are shortened.
  std::string text = std::string("Yosmera ") + kTrayToolTip + "\n" + state.runLabel + UiText("\n次の通知：");
  text += state.nextReminder.empty() ? UiText("有りません") : shortened(state.nextReminder);
  // Both failure lines appear only when lastFailure is set. failureReason is then shown even if it
  // is empty.
  if (!state.lastFailure.empty()) {
    text += UiText("\n送信失敗：") + shortened(state.lastFailure) + "\n" + shortened(state.failureReason);
  }
  return text;
}

}  // namespace yosmera
