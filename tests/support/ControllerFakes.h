// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stand-ins for the services the controller is built with: timers that tests drive, a prompter
// with queued answers, and a view that records what it was told.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "controller/ControllerView.h"
#include "platform/Prompter.h"
#include "platform/TimerHost.h"

namespace yosmera::test {

class FakeTimerHost final : public TimerHost {
 public:
  void Arm(TimerId id, int periodMs) override { timers_[id] = Timer{periodMs, 0}; }
  void Kill(TimerId id) override { timers_.erase(id); }
  bool IsArmed(TimerId id) const { return timers_.count(id) != 0; }
  // Lets `ms` milliseconds pass and returns the ids of the timers that fired, in order.
  std::vector<TimerId> Elapse(int ms);

 private:
  struct Timer {
    int periodMs;
    int elapsedMs;
  };
  std::map<TimerId, Timer> timers_;
};

class FakePrompter final : public Prompter {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool AskOkCancel(const std::string& text) override;
  std::optional<std::string> ChooseFileToOpen(const std::string& title, const std::string& folder) override;
  std::optional<std::string> ChooseFileToSave(const std::string& folder) override;
  bool ConfirmRecipient(const std::string& title, std::string& recipient) override;

  std::vector<std::string> messages;      // message boxes shown
  std::vector<std::string> questions;     // questions asked
  std::deque<bool> answers;               // for the questions; OK when none is queued
  std::optional<std::string> chosenFile;  // every chooser's answer
  std::vector<std::string> chooserTitles;
  std::vector<std::string> chooserFolders;  // the folder each chooser showed first
  std::vector<std::string> confirmedTitles;
  bool confirmRecipient = true;
  std::optional<std::string> editedRecipient;  // replaces the recipient on OK
  // Runs while the next box, chooser or confirmation waits for its answer, as the event loop runs
  // timers and messages inside a real one; used once.
  std::function<void()> whileWaiting;

 private:
  void Wait();
};

class RecordingView final : public ControllerView {
 public:
  void SetRunState(const std::string& label, const std::string& caption) override {
    runLabel = label;
    runCaption = caption;
  }
  void SetMailState(const std::string& label) override { mailLabel = label; }
  void SetDataState(const std::string& label) override { dataLabel = label; }
  void EndSplash() override { splashEnded = true; }
  void AddTrayIcon() override { trayIcon = true; }
  void RemoveTrayIcon() override { trayIcon = false; }
  void SetRunIndicator(bool running) override { runIndicator = running; }
  void RefreshOpenViews() override {
    ++refreshes;
    if (onRefresh) onRefresh();
  }
  void ShowLatestLogLine(const std::string& line) override { latestLine = line; }
  void ReportMailFailure(const MailFailure& failure) override { mailFailures.push_back(failure); }

  std::string runLabel, runCaption, mailLabel, dataLabel, latestLine;
  bool splashEnded = false;
  bool trayIcon = false;
  bool runIndicator = false;
  int refreshes = 0;
  std::function<void()> onRefresh;  // runs at every refresh, in the middle of a load's work
  std::vector<MailFailure> mailFailures;
};

// The value of a `sMail.<field> = "..."` line of a mail script, quotes undoubled; empty when the
// line is absent.
std::string ScriptField(const std::string& script, const std::string& field);

}  // namespace yosmera::test
