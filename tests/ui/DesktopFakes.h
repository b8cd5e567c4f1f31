// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stand-ins for the desktop services the windows use: the settings dialogs' choosers, the start at
// login, the URL handler and the notification service.
#include <optional>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/DesktopNotifier.h"
#include "platform/StartAtLogin.h"
#include "platform/UrlOpener.h"
#include "ui/SettingsChoosers.h"

namespace yosmera::test {

class FakeChoosers final : public SettingsChoosers {
 public:
  std::optional<std::string> ChooseScheduleFile(QWidget*, const std::string& start) override {
    ++fileChoices;
    fileChooserStart = start;
    return file;
  }
  std::optional<std::string> ChooseFolder(QWidget*, const std::string& title, const std::string&) override {
    folderTitles.push_back(title);
    return folder;
  }

  std::optional<std::string> file;    // every file chooser's answer
  std::optional<std::string> folder;  // every folder chooser's answer
  int fileChoices = 0;
  std::string fileChooserStart;  // the folder the last file chooser started in
  std::vector<std::string> folderTitles;
};

class FakeStartAtLogin final : public StartAtLogin {
 public:
  bool IsEnabled() const override { return enabled; }
  bool SetEnabled(bool on) override {
    changes.push_back(on);
    if (!refuse) enabled = on;
    return !refuse;
  }

  bool enabled = false;
  bool refuse = false;
  std::vector<bool> changes;
};

class RecordingOpener final : public UrlOpener {
 public:
  UrlOpenResult Open(const std::string& url) override {
    urls.push_back(url);
    return result;
  }
  UrlOpenResult result = UrlOpenResult::Opened;
  std::vector<std::string> urls;
};

class RecordingClipboard final : public Clipboard {
 public:
  void SetText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

class RecordingNotifier final : public DesktopNotifier {
 public:
  bool Notify(const DesktopNotice& notice) override {
    notices.push_back(notice);
    return answers;
  }
  bool answers = true;  // false: no notification service
  std::vector<DesktopNotice> notices;
};

}  // namespace yosmera::test
