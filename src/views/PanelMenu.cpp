// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/PanelMenu.h"

#include <array>

#include "common/UiText.h"

namespace yosmera {
namespace {

using enum PanelCommand;

// Array order is slot order: the first element fills slot 1. With six entries, this table is the
// only one that fills every slot.
constexpr std::array<PanelMenuItem, 6> kFileMenu{{
    {UiText("新規ファイルを開く(&X)"), UiText("スケジュールデータを全て破棄しスケジュールファイルを読み込みます。"),
     OpenNew},
    {UiText("追加ファイルを開く(&Y)"), UiText("スケジュールデータにスケジュールファイルのデータを追加します。"),
     OpenAdd},
    {UiText("更新ファイルを開く(&Z)"), UiText("更新スケジュールファイルに基づきデータ変更・追加・削除を行います。"),
     OpenUpdate},
    {UiText("上書き保存(&U)"), UiText("スケジュールデータを読み込んだスケジュールファイルに保存します。"),
     SaveOverwrite},
    {UiText("名前を付けて保存(&A)"), UiText("スケジュールデータを指定スケジュールファイルに保存します。"), SaveAs},
    {UiText("メール送信(&M)"), UiText("特定のスケジュールデータを選択しデフォルトのメーラで送信します。"),
     SendSelected},
}};

constexpr std::array<PanelMenuItem, 1> kViewMenu{{
    {UiText("スケジュール表示(&D)"), UiText("予定日時順に通知方法・件名・通知実行状態を表示します。"), ShowData},
}};

// SummaryPeriodOf maps each of these five commands to its Period. The sixth slot stays hidden
// under this menu.
constexpr std::array<PanelMenuItem, 5> kNotifyMenu{{
    {UiText("今週の予定を通知(&W)"), UiText("今週のスケジュール件名を日時順に並べメールで通知します。"),
     NotifyThisWeek},
    {UiText("来週の予定を通知(&N)"), UiText("来週のスケジュール件名を日時順に並べメールで通知します。"),
     NotifyNextWeek},
    {UiText("今日の予定を通知(&D)"), UiText("今日のスケジュール件名を時刻順に並べメールで通知します。"), NotifyToday},
    {UiText("明日の予定を通知(&X)"), UiText("明日のスケジュール件名を時刻順に並べメールで通知します。"),
     NotifyTomorrow},
    {UiText("明後日の予定を通知(&Y)"), UiText("明後日のスケジュール件名を時刻順に並べメールで通知します。"),
     NotifyDayAfterTomorrow},
}};

constexpr std::array<PanelMenuItem, 4> kToolsMenu{{
    {UiText("基本設定(&B)"), UiText("スケジュールファイル、作業用フォルダ、起動方法の設定を行います。"), BaseSettings},
    {UiText("通信設定(&C)"), UiText("メールサーバーのアドレス、認証方法、接続方法の設定を行います。"), MailSettings},
    {UiText("予定通知方法設定(&A)"), UiText("通知方法、通知先アドレス、日時処理時刻の設定を行います。"),
     NoticeSettings},
    {UiText("スケジュールテスト(&K)"), UiText("スケジュールデータのテスト実行を行います。"), Simulation},
}};

constexpr std::array<PanelMenuItem, 2> kHelpMenu{{
    {UiText("ヘルプを表示(&P)"), UiText("ヘルプを表示します。"), Help},
    {UiText("バージョン情報(&A)"), UiText("バージョン情報を表示します。"), About},
}};

}  // namespace

// The spans point into the static arrays above, so they stay valid for the whole run.
// kTopMenuNone, kTopMenuUnset (255) and any other value fall to the default and give an empty
// span.
std::span<const PanelMenuItem> PanelMenuTable(std::uint16_t topMenu) {
  switch (topMenu) {
    case kTopMenuFile: return kFileMenu;
    case kTopMenuView: return kViewMenu;
    case kTopMenuNotify: return kNotifyMenu;
    case kTopMenuTools: return kToolsMenu;
    case kTopMenuHelp: return kHelpMenu;
    default: return {};
  }
}

// Only the five Notify commands map to a period. The tray menu's report entries carry their
// periods in their own table.
std::optional<Period> SummaryPeriodOf(PanelCommand command) {
  switch (command) {
    case NotifyThisWeek: return Period::ThisWeek;
    case NotifyNextWeek: return Period::NextWeek;
    case NotifyToday: return Period::Today;
    case NotifyTomorrow: return Period::Tomorrow;
    case NotifyDayAfterTomorrow: return Period::DayAfterTomorrow;
    default: return std::nullopt;
  }
}

void PanelMenu::SelectTopMenu(std::uint16_t index) {
  const std::span<const PanelMenuItem> items = PanelMenuTable(index);
  // Every slot from 1 to kPanelSlotCount is visited, not only the table's items. Switching from
  // File (6 items) to Help (2 items) therefore hides slots 3 to 6 instead of leaving File's items
  // there.
  for (int slot = 1; slot <= kPanelSlotCount; ++slot) {
    const bool filled = static_cast<std::size_t>(slot) <= items.size();
    // Text is set only on filled slots. Hidden slots keep their old caption, but it is never
    // shown.
    if (filled) {
      const PanelMenuItem& item = items[static_cast<std::size_t>(slot - 1)];
      controls_.SetSlotText(slot, item.Caption, item.Description);
    }
    controls_.ShowSlot(slot, filled);
  }
  // Stored only after the slots are updated. SlotCommand looks up the same table through this
  // value.
  topMenu_ = index;
  // Setting the flag here triggers no repaint. The full RepaintNow happens only on the way from
  // the picture to a menu, so switching between two menus never erases the whole panel.
  if (index == kTopMenuNone) {
    showPicture_ = true;
  } else if (showPicture_) {
    showPicture_ = false;
    controls_.RepaintNow();
  }
}

PanelCommand PanelMenu::SlotCommand(int slot) const {
  const std::span<const PanelMenuItem> items = PanelMenuTable(topMenu_);
  // A slot outside 1 to the table's size gives None. Under kTopMenuUnset the table is empty, so
  // every slot gives None; under Help, slot 6 does too.
  if (slot < 1 || static_cast<std::size_t>(slot) > items.size()) return None;
  return items[static_cast<std::size_t>(slot - 1)].Command;
}

}  // namespace yosmera
