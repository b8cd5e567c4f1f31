// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The front end of the headless runner: log lines go to standard output, messages and questions to
// standard error. Nobody is there to answer: every question is answered with OK (in practice only
// the start question of the start option "ask" comes up), every chooser and confirmation with Cancel.
#include "controller/ControllerView.h"
#include "log/EventLog.h"
#include "platform/Prompter.h"

namespace yosmera {

class ConsolePrompter final : public Prompter {
 public:
  void ShowMessage(const std::string& text) override;
  bool AskOkCancel(const std::string& text) override;
  std::optional<std::string> ChooseFileToOpen(const std::string& title, const std::string& folder) override;
  std::optional<std::string> ChooseFileToSave(const std::string& folder) override;
  bool ConfirmRecipient(const std::string& title, std::string& recipient) override;
};

class ConsoleView final : public ControllerView {
 public:
  void SetRunState(const std::string&, const std::string&) override {}
  void SetMailState(const std::string&) override {}
  void SetDataState(const std::string&) override {}
  void EndSplash() override {}
  void AddTrayIcon() override {}
  void RemoveTrayIcon() override {}
  void SetRunIndicator(bool) override {}
  void RefreshOpenViews() override {}
  void ShowLatestLogLine(const std::string&) override {}
  // The log lines already went to standard output.
  void ReportMailFailure(const MailFailure&) override {}
};

// Prints a log line, so that whoever started the runner can follow the log.
void PrintLogLine(const std::string& line);

}  // namespace yosmera
