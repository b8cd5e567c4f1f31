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
  std::string runLabel;       // the run state as the main window shows it
  std::string nextReminder;   // "MM/DD hh:mm subject"; empty when none is left
  std::string lastFailure;    // the mail that failed last; empty when none has
  std::string failureReason;  // why it failed
};

// A line of the tooltip holds at most this many UTF-16 units; a longer one ends in "…", so that
// a long subject or a library's long error text does not make the tooltip as wide as the screen.
inline constexpr std::size_t kTrayLineUnits = 40;

// The program, its run state, the next reminder and the last failure with why, a line each.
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
