/*
 * Fakes for the controller's timers, prompts and process starts, answering from fields a test sets
 * beforehand and keeping what they were asked for later checks. FakeTimerHost moves every timer on
 * by the same step and returns the ids that fell due. FakePrompter answers questions from a queue
 * and every chooser with one preset file. FakeLauncher gives each request a handle, copies the
 * text of any .vbs argument into its record, and leaves the exit code open until finishAtOnce or
 * FinishAll sets it. ScriptField reads one quoted assignment back out of such a script.
 */
#include "controller/ControllerFakes.h"

#include "common/TextFile.h"
#include "support/TempFolder.h"

namespace yosmera::test {

std::vector<int> FakeTimerHost::Elapse(int ms) {
  std::vector<int> fired;
  std::vector<int> ids;
  for (const auto& [id, timer] : timers_) ids.push_back(id);
  for (const int id : ids) {
    auto found = timers_.find(id);
    if (found == timers_.end()) continue;
    // A timer fires at most once per call and carries the overshoot: with periodMs 1500 and steps
    // of 1000 it fires on the second call with 500 left, then on the third with 0 left.
    found->second.elapsedMs += ms;
    if (found->second.elapsedMs >= found->second.periodMs) {
      found->second.elapsedMs -= found->second.periodMs;
      fired.push_back(id);
    }
  }
  return fired;
}

bool FakePrompter::AskOkCancel(const std::string& text) {
  questions.push_back(text);
  // With no queued answer every question counts as OK; queued answers are used in order, one per
  // question.
  if (answers.empty()) return true;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::string> FakePrompter::ChooseFileToOpen(const std::string& title) {
  chooserTitles.push_back(title);
  // The result is the preset chosenFile, so leaving it unset makes every chooser come back empty,
  // as if cancelled.
  return chosenFile;
}

std::optional<std::string> FakePrompter::ChooseFileToSave() {
  // The marker keeps save choosers in the same list as the titled open choosers, in call order.
  chooserTitles.push_back("(save)");
  return chosenFile;
}

bool FakePrompter::ConfirmRecipient(const std::string& title, std::string& recipient) {
  confirmedTitles.push_back(title);
  // The recipient is replaced only when the dialog is confirmed and a test set editedRecipient;
  // declining leaves it untouched.
  if (confirmRecipient && editedRecipient) recipient = *editedRecipient;
  return confirmRecipient;
}

ProcessHandle FakeLauncher::Start(const ProcessRequest& request) {
  Started entry{request, ""};
  for (const std::string& argument : request.arguments) {
    // Only arguments longer than the suffix and ending in .vbs are read, in 4096-byte pieces
    // joined together; a file that cannot be opened leaves script empty.
    if (argument.size() > 4 && argument.substr(argument.size() - 4) == ".vbs") {
      TextFileReader reader;
      if (reader.Open(argument)) {
        std::string piece;
        while (reader.ReadPiece(4096, piece) == ReadResult::Piece) entry.script += piece;
      }
    }
  }
  started.push_back(entry);
  // FinishAll finds a handle's request at started[handle - 1], so handles must be issued in step
  // with the entries appended just above.
  const ProcessHandle handle = next_++;
  running_[handle] = std::nullopt;
  // nullopt marks a process as still running; finishAtOnce gives it exit code 0 at once.
  if (finishAtOnce) running_[handle] = 0;
  return handle;
}

std::optional<int> FakeLauncher::ExitCode(ProcessHandle process) {
  const auto found = running_.find(process);
  // A handle that was never issued reads as finished with code 0.
  return found == running_.end() ? std::optional<int>(0) : found->second;
}

std::optional<int> FakeLauncher::WaitForExit(ProcessHandle process, int) { return ExitCode(process); }

void FakeLauncher::FinishAll(const std::string& log, int exitCode) {
  for (auto& [handle, code] : running_) {
    // Processes that already have a code are skipped, so only those still running get the log
    // written to their outputFile and the given code.
    if (code) continue;
    const ProcessRequest& request = started[static_cast<std::size_t>(handle - 1)].request;
    if (!request.outputFile.empty()) WriteFileBytes(request.outputFile, log);
    code = exitCode;
  }
}

int FakeLauncher::RunningCount() const {
  int count = 0;
  for (const auto& [handle, code] : running_) count += code ? 0 : 1;
  return count;
}

std::string ScriptField(const std::string& script, const std::string& field) {
  // Finds the first `sMail.Field = "` and returns the quoted text, reading a doubled quote as one:
  // `sMail.Subject = "a ""b"""` gives `a "b"`. A field that is not there gives an empty string.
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
