// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/StatusDisplay.h"

#include "common/UiText.h"

namespace yosmera {

void StatusDisplay::ShowRunState(bool running) {
  // The label and the button change together: while running the button offers the stop, and while
  // stopped it offers the start.
  view_.SetRunState(running ? UiText("スケジュール動作中") : UiText("スケジュール停止中"),
                    running ? UiText("停止(&R)") : UiText("開始(&R)"));
}

void StatusDisplay::ShowDataState(const ScheduleTable& table) {
  view_.SetDataState(table.Count() != 0 ? UiText("予定データ有り") : UiText("予定データ無し"));
}

// With no mail under way the label is set to an empty string, which clears it.
void StatusDisplay::ShowMailState() { view_.SetMailState(mailSending_ ? UiText("メール送信中") : ""); }

void StatusDisplay::MarkMailSending() {
  mailSending_ = true;
  ShowMailState();
  // The listener runs after the label is updated, and only if one was set.
  if (mailStarted_) mailStarted_();
}

void StatusDisplay::ClearMailSending() {
  mailSending_ = false;
  ShowMailState();
}

}  // namespace yosmera
