// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controller's core as a run of the program sees it, on files only: the settings in an INI
// file, the work folder, the schedule file, and a journal of the mails it started. A process that
// ends at any moment leaves everything a later run needs on disk.
#include <string>
#include <vector>

#include "controller/Controller.h"
#include "platform/linux/IniSettingsStore.h"
#include "support/ControllerFakes.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

namespace yosmera::test {

// Where one run after another finds its files.
struct CrashFolders {
  CrashFolders();
  TempFolder root;
  std::string work;      // the work folder: the send-state pair, the mail work files
  std::string data;      // the schedule file's folder
  std::string schedule;  // the schedule file
  std::string settings;  // the INI file
  std::string journal;   // one line per mail started, over every run
};

// A mail started on a channel: "100a" reminders, "100b" week summaries, "100c" day summaries.
struct JournalMail {
  std::string channel;
  std::string subject;
};
std::vector<JournalMail> ReadJournal(const std::string& journal);
// Adds a line that is no mail (a mark between the runs).
void AppendToJournal(const std::string& journal, const std::string& line);

// Mail hosts that end at once with success; each start is appended to the journal first, straight
// to the file, so that it is there however the process ends.
class JournalLauncher final : public ProcessLauncher {
 public:
  explicit JournalLauncher(std::string journal) : journal_(std::move(journal)) {}
  ProcessHandle Start(const ProcessRequest& request) override;
  std::optional<int> ExitCode(ProcessHandle) override { return 0; }
  std::optional<int> WaitForExit(ProcessHandle, int) override { return 0; }
  void Release(ProcessHandle) override {}

 private:
  std::string journal_;
  ProcessHandle last_ = 0;
};

// One run: settings read from the INI file, the send state restored, notification started.
class CrashProgram {
 public:
  CrashProgram(const CrashFolders& folders, FakeClock& clock);
  // Lets the clock run to the moment in ten-second steps, firing the timers that fall due.
  void RunUntil(int day, int hour, int minute, int second = 0);
  Controller& Core() { return controller_; }
  const ScheduleTable& Table() const { return controller_.Table(); }
  bool Logged(const std::string& text) const;

 private:
  FakeClock& clock_;
  IniSettingsStore store_;
  FakeTimerHost timers_;
  FakePrompter prompter_;
  RecordingView view_;
  JournalLauncher launcher_;
  ControllerState state_;
  Controller controller_;
};

// The settings of every run: the folders, re-reads with past appointments dropped, reminders only
// of the appointments' own kinds, and both summaries on Sundays.
void WriteCrashSettings(const CrashFolders& folders);

// The flag columns of the reminder kinds the tests use.
inline constexpr int kAtStart = 0;
inline constexpr int kDayBefore = 2;
inline constexpr int kHoursBefore = 4;

// One appointment of December 2026 with one reminder kind (the flag column set to 1) and the hours
// before the start for kHoursBefore.
struct Appointment {
  int day;
  const char* start;
  const char* subject;
  int flagColumn;
  const char* leadHours = "0.00";
};
// Writes the schedule file in code page 932 with the header line.
void WriteScheduleFile(const std::string& path, const std::vector<Appointment>& appointments);

}  // namespace yosmera::test
