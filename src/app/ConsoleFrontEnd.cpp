// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ConsoleFrontEnd.h"

#include <cstdio>

namespace yosmera {

// Each message becomes one line on standard error, kept apart from the log lines on standard
// output.
void ConsolePrompter::ShowMessage(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

bool ConsolePrompter::AskOkCancel(const std::string& text) {
  // The question is echoed with the answer taken, so standard error shows what was accepted.
  std::fprintf(stderr, "%s -> OK\n", text.c_str());
  return true;
}

// No chooser can be shown, so the result is always Cancel.
std::optional<std::string> ConsolePrompter::ChooseFileToOpen(const std::string&, const std::string&) {
  return std::nullopt;
}

std::optional<std::string> ConsolePrompter::ChooseFileToSave(const std::string&) { return std::nullopt; }

// Declines without changing `recipient`.
bool ConsolePrompter::ConfirmRecipient(const std::string&, std::string&) { return false; }

void PrintLogLine(const std::string& line) {
  std::printf("%s\n", line.c_str());
  // Flushed per line, so a reader on a pipe or file sees each line at once rather than when the
  // buffer fills.
  std::fflush(stdout);
}

}  // namespace yosmera
