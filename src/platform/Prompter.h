// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The questions and messages the program puts to its user: message boxes, file choosers and the
// recipient confirmation of a summary mail. The user interface answers them; tests answer for it.
#include <optional>
#include <string>

namespace yosmera {

class Prompter {
 public:
  virtual ~Prompter() = default;
  // A message box with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // A question with OK and Cancel; true for OK.
  virtual bool AskOkCancel(const std::string& text) = 0;
  // The file chooser in open form with the given title, showing `folder` first; nothing when
  // cancelled.
  virtual std::optional<std::string> ChooseFileToOpen(const std::string& title, const std::string& folder) = 0;
  // The file chooser in save form, showing `folder` first; nothing when cancelled.
  virtual std::optional<std::string> ChooseFileToSave(const std::string& folder) = 0;
  // The summary confirmation ("一括通知確認"): shows the title as the question and lets the user
  // edit the recipient list. True for OK, with `recipient` holding the edited list.
  virtual bool ConfirmRecipient(const std::string& title, std::string& recipient) = 0;
};

}  // namespace yosmera
