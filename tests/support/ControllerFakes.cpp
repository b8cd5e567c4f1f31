// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ControllerFakes.h"

namespace yosmera::test {

// Timer ids are gathered first and each is looked up again, skipping any that is gone. Ids come in
// ascending map order. A timer fires at most once per call and keeps the remainder: with a period
// of 100, Elapse(250) fires it once and leaves 150, so a following Elapse(0) fires it again.
std::vector<TimerId> FakeTimerHost::Elapse(int ms) {
  std::vector<TimerId> fired;
  std::vector<TimerId> ids;
  for (const auto& [id, timer] : timers_) ids.push_back(id);
  for (const TimerId id : ids) {
    auto found = timers_.find(id);
    if (found == timers_.end()) continue;
    found->second.elapsedMs += ms;
    if (found->second.elapsedMs >= found->second.periodMs) {
      found->second.elapsedMs -= found->second.periodMs;
      fired.push_back(id);
    }
  }
  return fired;
}

// The question is recorded and the waiting hook runs before the answer is taken. Queued answers
// are used front first, and OK is returned once the queue is empty.
bool FakePrompter::AskOkCancel(const std::string& text) {
  questions.push_back(text);
  Wait();
  if (answers.empty()) return true;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::string> FakePrompter::ChooseFileToOpen(const std::string& title, const std::string& folder) {
  chooserTitles.push_back(title);
  chooserFolders.push_back(folder);
  Wait();
  return chosenFile;
}

std::optional<std::string> FakePrompter::ChooseFileToSave(const std::string& folder) {
  chooserTitles.push_back("(save)");
  chooserFolders.push_back(folder);
  Wait();
  return chosenFile;
}

bool FakePrompter::ConfirmRecipient(const std::string& title, std::string& recipient) {
  confirmedTitles.push_back(title);
  Wait();
  // An edited recipient is written back only when the confirmation is accepted.
  if (confirmRecipient && editedRecipient) recipient = *editedRecipient;
  return confirmRecipient;
}

void FakePrompter::Wait() {
  if (!whileWaiting) return;
  // The hook is moved out and cleared before it runs, so it runs once and a prompt opened inside
  // it does not run it again.
  const std::function<void()> inside = std::move(whileWaiting);
  whileWaiting = nullptr;
  inside();
}

// Only the first matching line is read. Two quotes in a row give one quote, a single quote ends
// the value, and a value with no closing quote runs to the end of the script.
std::string ScriptField(const std::string& script, const std::string& field) {
  const std::string prefix = "sMail." + field + " = \"";
  const std::size_t start = script.find(prefix);
  if (start == std::string::npos) return "";
  std::string value;
  for (std::size_t i = start + prefix.size(); i < script.size(); ++i) {
    if (script[i] == '"') {
      if (i + 1 < script.size() && script[i + 1] == '"') {
        value.push_back('"');
        ++i;
        continue;
      }
      break;
    }
    value.push_back(script[i]);
  }
  return value;
}

}  // namespace yosmera::test
