// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The selected-schedule send dialog: every appointment, deleted ones too, as a numbered line in
// start order; the line the user picked, from the list or by its number; and the hand-off of that
// appointment to the user's own mail program.
#include <string>
#include <string_view>
#include <vector>

#include "common/UiText.h"
#include "mail/MailerHandOff.h"
#include "platform/Prompter.h"
#include "platform/UrlOpener.h"
#include "schedule/ScheduleRecord.h"
#include "schedule/ScheduleTable.h"
#include "settings/Settings.h"

namespace yosmera {

inline constexpr const char* kSelectedMailTitle = UiText("選択スケジュール送信");
inline constexpr const char* kScheduleNumberLabel = UiText("スケジュール番号(&N)");
// The number field holds up to four digits.
inline constexpr int kScheduleNumberDigits = 4;

// "%04d %04d/%02d/%02d %02d:%02d-%s %s": the line's number from 1, the start, the end time or
// "xx:xx", and the subject. The leading number keeps a sorted list in this order.
std::string SelectedMailLine(int number, const ScheduleRecord& record);

class SelectedMailList {
 public:
  // Lists the table afresh; no line is selected.
  void Rebuild(const ScheduleTable& table);

  const std::vector<std::string>& Lines() const { return lines_; }
  // The selected line's number from 1, as the number field shows it; 0 when none is selected.
  int SelectedNumber() const { return selected_; }

  // The list's selection moved to `row` (from 0; -1 when nothing is selected).
  void SelectRow(int row);
  // The user typed `text` into the number field: a number of a line selects it, anything else
  // (empty, 0, beyond the last line) selects none. Returns the row to select, -1 for none.
  int SelectTypedNumber(std::string_view text);

  // Hands the selected appointment to the mail program. Does nothing and returns NoCurrentLine when
  // no line is selected or when the table has changed since the list was built, so the user never
  // mails an appointment other than the one on the screen.
  HandOffResult HandOff(const ScheduleTable& table, const Settings& settings, Prompter& prompter, UrlOpener& opener,
                        Clipboard& clipboard) const;

 private:
  std::vector<std::string> lines_;
  int selected_ = 0;
};

}  // namespace yosmera
