// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's side of a hand-off to the mail program: the message boxes shown and the URLs opened,
// each kept on its own and all in the order they came, and what was copied to the clipboard.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Prompter.h"
#include "platform/UrlOpener.h"

namespace yosmera::test {

class RecordingDesktop final : public Prompter, public UrlOpener, public Clipboard {
 public:
  void ShowMessage(const std::string& text) override {
    messages.push_back(text);
    events.push_back("box:" + text);
  }
  bool AskOkCancel(const std::string& text) override {
    events.push_back("ask:" + text);
    if (!answer) ADD_FAILURE() << "unexpected question: " << text;
    return answer.value_or(false);
  }
  std::optional<std::string> ChooseFileToOpen(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<std::string> ChooseFileToSave(const std::string&) override { return std::nullopt; }
  bool ConfirmRecipient(const std::string&, std::string&) override { return false; }
  UrlOpenResult Open(const std::string& url) override {
    urls.push_back(url);
    events.push_back("open");
    return openResult;
  }

  void SetText(const std::string& text) override {
    copied.push_back(text);
    events.push_back("copy");
  }

  UrlOpenResult openResult = UrlOpenResult::Opened;
  std::optional<bool> answer;  // to a question; none is expected without it
  std::vector<std::string> copied;
  std::vector<std::string> messages;
  std::vector<std::string> urls;
  std::vector<std::string> events;  // "box:<text>", "ask:<text>", "open" and "copy"
};

}  // namespace yosmera::test
