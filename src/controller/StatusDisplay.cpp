// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/StatusDisplay.h"

namespace yosmera {

void StatusDisplay::ShowRunState(bool running) {
  view_.SetRunState(running ? "スケジュール動作中" : "スケジュール停止中", running ? "停止(&R)" : "開始(&R)");
}

void StatusDisplay::ShowDataState(const ScheduleTable& table) {
  view_.SetDataState(table.Count() != 0 ? "予定データ有り" : "予定データ無し");
}

void StatusDisplay::ShowMailState() { view_.SetMailState(mailSending_ ? "メール送信中" : ""); }

void StatusDisplay::MarkMailSending() {
  mailSending_ = true;
  ShowMailState();
  if (mailStarted_) mailStarted_();
}

void StatusDisplay::ClearMailSending() {
  mailSending_ = false;
  ShowMailState();
}

}  // namespace yosmera
