// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notification-area icon's pop-up menu, as a table the toolkit builds its menu from, and what
// each entry stands for.
#include <optional>
#include <span>
#include <string>

#include "common/UiText.h"
#include "schedule/PeriodListing.h"

namespace yosmera {

inline constexpr const char* kTrayToolTip = UiText("スケジュール通知");

// What the icon's tooltip tells.
struct TrayState {
  std::string runLabel;      // the run state as the main window shows it
  std::string nextReminder;  // "MM/DD hh:mm subject"; empty when none is left
  std::string lastFailure;   // the mail that failed last, with why; empty when none has
};

// The program, its run state, the next reminder and the last failure, a line each.
std::string TrayToolTipText(const TrayState& state);

enum class TrayCommand {
  None,            // separators and the sub-menu head
  OpenMainWindow,  // shows the panel in whatever state it was left
  ShowReport,      // rebuilds the report for the entry's period and shows it
  ShowLog,
  Exit,
};

enum class TrayEntryKind { Command, Separator, SubMenu };

struct TrayMenuEntry {
  TrayEntryKind Kind;
  // 0 in the menu itself; 1 inside the sub-menu opened by the nearest SubMenu entry above.
  int Level;
  const char* Text;  // empty for a separator
  TrayCommand Command;
  std::optional<Period> ReportPeriod;  // set for ShowReport only
};

// The entries top to bottom, each sub-menu's entries right after its head.
std::span<const TrayMenuEntry> TrayMenuEntries();

}  // namespace yosmera
