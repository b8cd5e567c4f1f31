// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A controller with fake services in a temporary work folder, driven second by second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/Controller.h"
#include "schedule/ControlTime.h"
#include "support/ControllerFakes.h"
#include "support/FakeClock.h"
#include "support/FakeProcessLauncher.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace yosmera::test {

class ControllerHarness : public ::testing::Test {
 protected:
  ControllerHarness();

  // Builds and initialises the controller with the settings in the store, on a new state.
  void Start();
  // Lets `seconds` pass one second at a time, firing the timers that fall due.
  void Run(int seconds);
  // Starts notification through the start option "ask", answered with OK, and lets the splash end.
  void StartRunning();

  // The texts of the log lines, without their time stamps, oldest first.
  std::vector<std::string> Log() const;
  bool Logged(const std::string& text) const;
  // The log lines written after the first `from` ones.
  std::vector<std::string> LogSince(std::size_t from) const;

  // An appointment appended straight to the table: `day` of December 2026 at hh:mm.
  ScheduleRecord& AddAppointment(int day, int hour, int minute, const std::string& subject, std::uint16_t methods = 1);
  // A schedule file in code page 932 with the header line and the given data lines.
  std::string WriteSchedule(const std::string& name, const std::vector<std::string>& lines) const;
  // One data line: date "2026/12/dd", start "hh:mm", the subject, the five method flags and To.
  static std::string Line(int day, const std::string& start, const std::string& subject,
                          const std::string& flags = "1,0,0,0,0", const std::string& to = "",
                          const std::string& body = "");

  ScheduleTable& Table() { return state->table; }

  // One part driven directly, as the run loop would: a reminder mail, the daily processing.
  ReminderStart SendReminderMail(const DueNotice& notice) {
    return controller->Parts().reminders.SendReminderMail(notice);
  }
  void RunDailyProcessing() { controller->Parts().daily.RunDailyProcessing(); }
  // How many mails were handed to a script host, and the script of mail `i` (from 0) as text.
  std::size_t MailCount() const { return launcher.Requests().size(); }
  std::string Script(std::size_t i) const;

  TempFolder work;
  FakeClock clock{2026, 12, 14, 8, 0, 0};  // a Monday
  MemorySettingsStore store;
  FakeTimerHost timers;
  FakePrompter prompter;
  RecordingView view;
  FakeProcessLauncher launcher;
  // What the controller of the next Start, and its parts, mail through: the fake launcher by default.
  ProcessLauncher* mailLauncher = &launcher;
  std::string mailHost = "/opt/yosmera/yosmera-mailscript";
  PasswordVault* vault = nullptr;  // the keyring of the next Start; none: the passwords stay in the store
  std::unique_ptr<ControllerState> state;
  std::unique_ptr<Controller> controller;
};

}  // namespace yosmera::test
