// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's button menu panel: five top buttons, each filling up to six sub-button slots
// (a button and a description label) from a fixed table, and the command behind every slot.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "schedule/PeriodListing.h"

namespace yosmera {

inline constexpr int kPanelSlotCount = 6;

// Values of TopMenu: the top button pressed last.
inline constexpr std::uint16_t kTopMenuNone = 0;  // no sub-buttons, the picture is shown
inline constexpr std::uint16_t kTopMenuFile = 1;
inline constexpr std::uint16_t kTopMenuView = 2;
inline constexpr std::uint16_t kTopMenuNotify = 3;
inline constexpr std::uint16_t kTopMenuTools = 4;
inline constexpr std::uint16_t kTopMenuHelp = 5;
inline constexpr std::uint16_t kTopMenuUnset = 255;  // before any top button: sub-buttons do nothing

enum class PanelCommand {
  None,
  OpenNew,
  OpenAdd,
  OpenUpdate,
  SaveOverwrite,
  SaveAs,
  SendSelected,
  ShowData,
  NotifyThisWeek,
  NotifyNextWeek,
  NotifyToday,
  NotifyTomorrow,
  NotifyDayAfterTomorrow,
  BaseSettings,
  MailSettings,
  NoticeSettings,
  Simulation,
  Help,
  About,
};

struct PanelMenuItem {
  const char* Caption;
  const char* Description;
  PanelCommand Command;
};

// The items of a top menu, slot 1 first; empty for kTopMenuNone and any value without a table.
std::span<const PanelMenuItem> PanelMenuTable(std::uint16_t topMenu);

// The period a Notify command mails; none for every other command.
std::optional<Period> SummaryPeriodOf(PanelCommand command);

// The sub-button slots and the picture, as the window draws them. Slots count 1..6.
class PanelControls {
 public:
  virtual ~PanelControls() = default;
  virtual void SetSlotText(int slot, const std::string& caption, const std::string& description) = 0;
  // Shows or hides the slot's button together with its description label.
  virtual void ShowSlot(int slot, bool show) = 0;
  // Erases and repaints the whole panel at once, so the picture leaves as the sub-buttons come.
  virtual void RepaintNow() = 0;
};

class PanelMenu {
 public:
  explicit PanelMenu(PanelControls& controls) : controls_(controls) {}

  // Fills the slots from the table of `index` and hides the rest. Leaving the picture repaints at
  // once; kTopMenuNone brings it back only at the next repaint.
  void SelectTopMenu(std::uint16_t index);

  // The command of sub-button `slot` (1..6) under the current top menu; None where there is no item.
  PanelCommand SlotCommand(int slot) const;

  std::uint16_t TopMenu() const { return topMenu_; }
  // True while the panel picture is to be drawn.
  bool ShowPicture() const { return showPicture_; }

 private:
  PanelControls& controls_;
  std::uint16_t topMenu_ = kTopMenuUnset;
  bool showPicture_ = true;
};

}  // namespace yosmera
