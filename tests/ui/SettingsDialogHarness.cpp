// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsDialogHarness.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "settings/Settings.h"

namespace yosmera::test {
namespace {

// Log cuts exactly this many characters off the front of every log line before comparing, so the
// tests match only the text after the time stamp.
constexpr std::size_t kStampLength = 15;  // "MM/DD hh:mm:ss "

}  // namespace

// The work folder's path is stored as TempDir before any test calls Start, so the settings the
// controller reads at Start already carry it.
SettingsDialogHarness::SettingsDialogHarness() { store.WriteText(kBaseSection, "TempDir", work.Path()); }

void SettingsDialogHarness::Start() {
  // The state is built first because the controller is given a reference to it. Declaring state
  // before controller makes the controller destroyed first. mailLauncher is dereferenced here, so
  // a fixture must set it before calling Start.
  state = std::make_unique<ControllerState>(clock, store, work.Path());
  controller =
      std::make_unique<Controller>(ControllerServices{clock, store, timers, prompter, view, *mailLauncher, mailHost},
                                   *state);
  controller->Initialise();
}

void WhenOpen(std::function<void(QDialog&)> steps) {
  // A zero-delay single shot runs only once control returns to an event loop, so the steps run
  // inside the modal dialog's own loop after the caller opens it; WhenOpen must therefore be
  // called before the dialog is opened.
  QTimer::singleShot(0, [steps = std::move(steps)] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A failing ASSERT here returns from the lambda alone, so steps is not run on a null dialog.
    ASSERT_NE(dialog, nullptr) << "no dialog is open";
    steps(*dialog);
  });
}

void SetText(QDialog& dialog, const char* name, const std::string& text) {
  QLineEdit* edit = Edit(dialog, name);
  // Selecting everything first makes the insert replace the whole contents; an empty text clears
  // the box.
  edit->selectAll();
  edit->insert(QString::fromStdString(text));
}

void PressOk(QDialog& dialog) { dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

void PressCancel(QDialog& dialog) { dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click(); }

// 0 presses Cancel, 1 sends Escape, and any other number closes the window.
void Dismiss(QDialog& dialog, int way) {
  switch (way) {
    case 0: PressCancel(dialog); break;
    case 1: QTest::keyClick(&dialog, Qt::Key_Escape); break;
    default: dialog.close(); break;
  }
}

std::vector<std::string> SettingsDialogHarness::Log() const {
  std::vector<std::string> lines;
  const EventLog& log = state->log;
  // Until the log wraps, only the NextLine lines written so far exist; once it has wrapped, all
  // kLineCount slots hold lines.
  const int count = log.Wrapped() ? EventLog::kLineCount : log.NextLine();
  const std::string text = log.VisibleText(count);
  std::size_t start = 0;
  while (start < text.size()) {
    // Each line is taken up to its line feed, and the stamp is dropped from its front; start then
    // moves past that feed to the next line.
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start + kStampLength, end - start - kStampLength));
    start = end + 1;
  }
  return lines;
}

bool SettingsDialogHarness::Logged(const std::string& text) const {
  const std::vector<std::string> lines = Log();
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

}  // namespace yosmera::test
