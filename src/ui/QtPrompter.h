// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controller's questions and messages as Qt's standard dialogs, over the window the user
// works in.
#include <QPointer>
#include <QWidget>

#include "platform/Prompter.h"

namespace yosmera {

class QtPrompter final : public Prompter {
 public:
  // Dialogs open over the open modal dialog, else over `parent` when it is shown, else on their own.
  void SetParent(QWidget* parent) { parent_ = parent; }

  void ShowMessage(const std::string& text) override;
  bool AskOkCancel(const std::string& text) override;
  std::optional<std::string> ChooseFileToOpen(const std::string& title, const std::string& folder) override;
  std::optional<std::string> ChooseFileToSave(const std::string& folder) override;
  bool ConfirmRecipient(const std::string& title, std::string& recipient) override;

 private:
  QWidget* Parent() const;
  QPointer<QWidget> parent_;
};

}  // namespace yosmera
