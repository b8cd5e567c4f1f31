// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings dialogs over a controller with fake services, driven while they run modally: the
// steps given to WhenOpen act on the dialog once its own event loop runs.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DesktopFakes.h"
#include "controller/Controller.h"
#include "support/ControllerFakes.h"
#include "support/FakeClock.h"
#include "support/FakeProcessLauncher.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"
#include "ui/SettingsDialogs.h"

namespace yosmera::test {

// Runs `steps` on the modal dialog once it is open; the steps must end it.
void WhenOpen(std::function<void(QDialog&)> steps);

template <class Widget>
Widget* Child(QDialog& dialog, const char* name) {
  auto* widget = dialog.findChild<Widget*>(QString::fromUtf8(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}
inline QLineEdit* Edit(QDialog& dialog, const char* name) { return Child<QLineEdit>(dialog, name); }
// Replaces the box's text as typing over it does.
void SetText(QDialog& dialog, const char* name, const std::string& text);
void PressOk(QDialog& dialog);
void PressCancel(QDialog& dialog);
// Cancel, Escape or the close box, by number, as the tests of each dialog run all three.
void Dismiss(QDialog& dialog, int way);

class SettingsDialogHarness : public ::testing::Test {
 protected:
  SettingsDialogHarness();

  // Builds the controller on the settings in the store and initialises it.
  void Start();
  // The texts of the log lines, without their time stamps.
  std::vector<std::string> Log() const;
  bool Logged(const std::string& text) const;

  TempFolder work;
  FakeClock clock{2026, 12, 14, 8, 0, 0};
  MemorySettingsStore store;
  FakeTimerHost timers;
  FakePrompter prompter;
  RecordingView view;
  FakeProcessLauncher launcher;
  ProcessLauncher* mailLauncher = &launcher;                 // what the controller of the next Start mails through
  std::string mailHost = "/opt/yosmera/yosmera-mailscript";  // the controller's script host
  FakeChoosers choosers;
  FakeStartAtLogin loginStart;
  SettingsDialogs dialogs{{prompter, choosers, loginStart}};
  std::unique_ptr<ControllerState> state;
  std::unique_ptr<Controller> controller;
};

}  // namespace yosmera::test
