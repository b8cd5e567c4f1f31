// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/TrayMenu.h"

#include <gtest/gtest.h>

#include <string>

namespace yosmera {
namespace {

// One token per entry: "-" a separator, "[" a sub-menu head, "o" open, "r<period>" a report, "l" the
// log, "x" exit; a sub-menu's entries in brackets after their head.
std::string Shape(std::span<const TrayMenuEntry> entries) {
  std::string shape;
  int level = 0;
  for (const TrayMenuEntry& entry : entries) {
    if (entry.Level < level) shape += "] ";
    level = entry.Level;
    switch (entry.Kind) {
      case TrayEntryKind::Separator: shape += "- "; continue;
      case TrayEntryKind::SubMenu: shape += "[ "; continue;
      case TrayEntryKind::Command: break;
    }
    switch (entry.Command) {
      case TrayCommand::OpenMainWindow: shape += "o "; break;
      case TrayCommand::ShowReport:
        shape += 'r';
        shape += std::to_string(static_cast<int>(entry.ReportPeriod.value()));
        shape += ' ';
        break;
      case TrayCommand::ShowLog: shape += "l "; break;
      case TrayCommand::Exit: shape += "x "; break;
      case TrayCommand::None: shape += "? "; break;
    }
  }
  return shape;
}

TEST(TrayMenu, OpensThePanelReportsFivePeriodsShowsTheLogAndExits) {
  EXPECT_EQ(Shape(TrayMenuEntries()), "o - [ r1 r2 - r4 r5 r6 ] l - x ");
  for (const TrayMenuEntry& entry : TrayMenuEntries()) {
    EXPECT_EQ(entry.ReportPeriod.has_value(), entry.Command == TrayCommand::ShowReport) << entry.Text;
    EXPECT_EQ(std::string(entry.Text).empty(), entry.Kind == TrayEntryKind::Separator) << entry.Text;
  }
  EXPECT_STREQ(TrayMenuEntries()[2].Text, "予定表示(&S)");
  EXPECT_STREQ(TrayMenuEntries().back().Text, "終了(&X)");
}

}  // namespace
}  // namespace yosmera
