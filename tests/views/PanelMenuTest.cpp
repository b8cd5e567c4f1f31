// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/PanelMenu.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace yosmera {
namespace {

// Fake slot controls that record what PanelMenu writes to each slot. Text and visibility changes
// count in calls and repaints count on their own, so a test can tell a slot update from a forced
// repaint, or see that nothing was touched.
class FakePanelControls final : public PanelControls {
 public:
  struct Slot {
    std::string caption;
    std::string description;
    bool shown = false;
  };

  void SetSlotText(int slot, const std::string& caption, const std::string& description) override {
    At(slot).caption = caption;
    At(slot).description = description;
    ++calls;
  }
  void ShowSlot(int slot, bool show) override {
    At(slot).shown = show;
    ++calls;
  }
  void RepaintNow() override { ++repaints; }

  int ShownCount() const {
    int count = 0;
    for (const Slot& slot : slots) count += slot.shown ? 1 : 0;
    return count;
  }
  // Slots are numbered from 1, so slot 1 is index 0. std::array::at throws on slot 0 or
  // kPanelSlotCount + 1, so a stray write by the menu fails the test.
  Slot& At(int slot) { return slots.at(static_cast<std::size_t>(slot - 1)); }

  std::array<Slot, kPanelSlotCount> slots;
  int calls = 0;
  int repaints = 0;
};

class PanelMenuTest : public ::testing::Test {
 protected:
  FakePanelControls controls_;
  // The menu is declared after controls_, so the fake exists before the menu that is handed it.
  PanelMenu menu_{controls_};
};

TEST_F(PanelMenuTest, NothingHappensBeforeATopButtonIsPressed) {
  using enum PanelCommand;
  EXPECT_EQ(menu_.TopMenu(), kTopMenuUnset);
  EXPECT_TRUE(menu_.ShowPicture());
  for (int slot = 1; slot <= kPanelSlotCount; ++slot) EXPECT_EQ(menu_.SlotCommand(slot), None) << slot;
  // Zero calls and zero repaints show that constructing the menu and querying it write nothing to
  // the controls.
  EXPECT_EQ(controls_.calls, 0);
  EXPECT_EQ(controls_.repaints, 0);
}

TEST_F(PanelMenuTest, EachTopMenuShowsItsItemsAndHidesTheOtherSlots) {
  using enum PanelCommand;
  struct Case {
    std::uint16_t topMenu;
    int shown;
    const char* firstCaption;
    const char* lastDescription;
  };
  const Case cases[] = {
      {kTopMenuFile, 6, "新規ファイルを開く(&X)", "特定のスケジュールデータを選択しデフォルトのメーラで送信します。"},
      {kTopMenuView, 1, "スケジュール表示(&D)", "予定日時順に通知方法・件名・通知実行状態を表示します。"},
      {kTopMenuNotify, 5, "今週の予定を通知(&W)", "明後日のスケジュール件名を時刻順に並べメールで通知します。"},
      {kTopMenuTools, 4, "基本設定(&B)", "スケジュールデータのテスト実行を行います。"},
      {kTopMenuHelp, 2, "ヘルプを表示(&P)", "バージョン情報を表示します。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topMenu);
    // The File menu shows six slots, the most of any case. A menu with fewer items then has to
    // hide the leftover slots itself for ShownCount to match.
    menu_.SelectTopMenu(kTopMenuFile);  // every slot shown before
    menu_.SelectTopMenu(c.topMenu);
    EXPECT_EQ(menu_.TopMenu(), c.topMenu);
    EXPECT_EQ(controls_.ShownCount(), c.shown);
    for (int slot = 1; slot <= c.shown; ++slot) EXPECT_TRUE(controls_.At(slot).shown) << slot;
    // Only the first caption and the last shown slot's description are checked. Together they pin
    // where the item list starts and ends.
    EXPECT_EQ(controls_.At(1).caption, c.firstCaption);
    EXPECT_EQ(controls_.At(c.shown).description, c.lastDescription);
  }
  // Selecting kTopMenuNone hides every slot, whatever was shown before.
  menu_.SelectTopMenu(kTopMenuNone);
  EXPECT_EQ(controls_.ShownCount(), 0);
}

TEST_F(PanelMenuTest, EverySlotDispatchesTheCommandOfItsTopMenu) {
  using enum PanelCommand;
  struct Case {
    std::uint16_t topMenu;
    std::array<PanelCommand, kPanelSlotCount> commands;
  };
  // Besides the named menus, kTopMenuUnset and a raw 6 are covered. Both dispatch None in every
  // slot.
  const Case cases[] = {
      {kTopMenuNone, {None, None, None, None, None, None}},
      {kTopMenuFile, {OpenNew, OpenAdd, OpenUpdate, SaveOverwrite, SaveAs, SendSelected}},
      {kTopMenuView, {ShowData, None, None, None, None, None}},
      {kTopMenuNotify, {NotifyThisWeek, NotifyNextWeek, NotifyToday, NotifyTomorrow, NotifyDayAfterTomorrow, None}},
      {kTopMenuTools, {BaseSettings, MailSettings, NoticeSettings, Simulation, None, None}},
      {kTopMenuHelp, {Help, About, None, None, None, None}},
      {kTopMenuUnset, {None, None, None, None, None, None}},
      {6, {None, None, None, None, None, None}},
  };
  for (const Case& c : cases) {
    menu_.SelectTopMenu(c.topMenu);
    for (int slot = 1; slot <= kPanelSlotCount; ++slot) {
      EXPECT_EQ(menu_.SlotCommand(slot), c.commands[static_cast<std::size_t>(slot - 1)])
          << "top menu " << c.topMenu << ", slot " << slot;
    }
    // Slot numbers just outside 1..kPanelSlotCount give None rather than a neighbouring menu's
    // command.
    EXPECT_EQ(menu_.SlotCommand(0), None);
    EXPECT_EQ(menu_.SlotCommand(kPanelSlotCount + 1), None);
  }
}

TEST(PanelMenu, NotifyCommandsMailTheirPeriods) {
  using enum PanelCommand;
  EXPECT_EQ(SummaryPeriodOf(NotifyThisWeek), Period::ThisWeek);
  EXPECT_EQ(SummaryPeriodOf(NotifyNextWeek), Period::NextWeek);
  EXPECT_EQ(SummaryPeriodOf(NotifyToday), Period::Today);
  EXPECT_EQ(SummaryPeriodOf(NotifyTomorrow), Period::Tomorrow);
  EXPECT_EQ(SummaryPeriodOf(NotifyDayAfterTomorrow), Period::DayAfterTomorrow);
  // Only the five notify commands have a period; ShowData and None map to nullopt.
  EXPECT_EQ(SummaryPeriodOf(ShowData), std::nullopt);
  EXPECT_EQ(SummaryPeriodOf(None), std::nullopt);
}

TEST_F(PanelMenuTest, ThePictureLeavesAtOnceAndReturnsOnlyAtTheNextRepaint) {
  using enum PanelCommand;
  menu_.SelectTopMenu(kTopMenuFile);
  EXPECT_FALSE(menu_.ShowPicture());
  // The first top-menu selection hides the picture and forces exactly one repaint.
  EXPECT_EQ(controls_.repaints, 1);

  menu_.SelectTopMenu(kTopMenuHelp);  // the picture is gone already
  // Switching menus while the picture is already hidden adds no repaint.
  EXPECT_EQ(controls_.repaints, 1);

  menu_.SelectTopMenu(kTopMenuNone);  // Esc or close: drawn again when the window next paints
  EXPECT_TRUE(menu_.ShowPicture());
  // Going back to no menu only marks the picture to be shown; it does not force a repaint.
  EXPECT_EQ(controls_.repaints, 1);
  EXPECT_EQ(controls_.ShownCount(), 0);

  menu_.SelectTopMenu(kTopMenuView);
  EXPECT_FALSE(menu_.ShowPicture());
  // The next selection hides the picture again, so the repaint count reaches 2.
  EXPECT_EQ(controls_.repaints, 2);
}

}  // namespace
}  // namespace yosmera
