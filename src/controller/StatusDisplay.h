// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's three status labels and the mail-sending state they show.
#include <functional>

#include "controller/ControllerView.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

class StatusDisplay {
 public:
  explicit StatusDisplay(ControllerView& view) : view_(view) {}

  void ShowRunState(bool running);
  void ShowDataState(const ScheduleTable& table);
  void ShowMailState();

  // A mail process was started; the poll clears the state once every channel is idle.
  void MarkMailSending();
  // Told at every MarkMailSending, so the poll runs only while a mail is under way.
  void SetMailStartedListener(std::function<void()> listener) { mailStarted_ = std::move(listener); }
  void ClearMailSending();
  bool MailSending() const { return mailSending_; }

 private:
  ControllerView& view_;
  bool mailSending_ = false;
  std::function<void()> mailStarted_;
};

}  // namespace yosmera
