// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controller's core as a run of the program sees it, on files only: the settings in an INI
// file, the work folder, the schedule file, mail hosts that run as processes of their own, and a
// journal of the mails the server took and of the log. A process that ends at any moment leaves
// everything a later run needs on disk.
#include <string>
#include <vector>

#include "controller/Controller.h"
#include "platform/linux/IniSettingsStore.h"
#include "platform/linux/PosixProcessLauncher.h"
#include "support/ControllerFakes.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

namespace yosmera::test {

// Where one run after another finds its files.
struct CrashFolders {
  CrashFolders();
  TempFolder root;
  std::string work;       // the work folder: the send-state pair, the mail work files
  std::string data;       // the schedule file's folder
  std::string schedule;   // the schedule file
  std::string settings;   // the INI file
  std::string journal;    // one line per mail the server took and per log line, over every run
  std::string host;       // the mail host of every run
  std::string deferrals;  // while it holds lines, the server answers the end of a mail with 451
};

// A mail the server took on a channel: "100a" reminders, "100b" week summaries, "100c" day
// summaries; "log" for a line of the program's log.
struct JournalMail {
  std::string channel;
  std::string subject;
};
std::vector<JournalMail> ReadJournal(const std::string& journal);
// Adds a line that is no mail (a mark between the runs).
void AppendToJournal(const std::string& journal, const std::string& line);

// The server answers the end of the next `count` mails with 451.
void DeferNextMails(const CrashFolders& folders, int count);

// Starts the mail host as a process of its own: a script that records the steps of its run in the
// result log as the real host does, and between them puts the mail into the journal, where the
// server takes it. A host can end itself at a chosen step, as a kill would end it. Each start and
// each end is waited for, so that what a run does does not depend on the machine's speed.
class CrashLauncher final : public ProcessLauncher {
 public:
  explicit CrashLauncher(const CrashFolders& folders) : folders_(folders) {}
  // The next host started ends itself (SIGKILL) just before its `step`th step: 1 before it records
  // its start, 2 before the end of the data, 3 before the server takes the mail, 4 before it records
  // the server's reply, 5 before it records its end. 0: it runs to its end. With `programToo` this
  // program ends as soon as that host has started, as the file operation hook ends it.
  void EndNextHostAtStep(int step, bool programToo) {
    endNextAt_ = step;
    endProgram_ = programToo;
  }
  ProcessHandle Start(const ProcessRequest& request) override;
  std::optional<int> ExitCode(ProcessHandle process) override { return processes_.WaitForExit(process, kWaitMs); }
  std::optional<int> WaitForExit(ProcessHandle process, int timeoutMs) override {
    return processes_.WaitForExit(process, timeoutMs);
  }
  void Stop(ProcessHandle process) override { processes_.Stop(process); }
  void Release(ProcessHandle process) override { processes_.Release(process); }
  std::vector<std::string> WaitForOutputsReleased(const std::vector<std::string>& outputFiles, int timeoutMs) override {
    return processes_.WaitForOutputsReleased(outputFiles, timeoutMs);
  }

 private:
  static constexpr int kWaitMs = 10000;
  const CrashFolders& folders_;
  PosixProcessLauncher processes_;
  int endNextAt_ = 0;
  bool endProgram_ = false;
};

// One run: settings read from the INI file, the send state restored, notification started.
class CrashProgram {
 public:
  CrashProgram(const CrashFolders& folders, FakeClock& clock);
  CrashLauncher& Launcher() { return launcher_; }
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
  CrashLauncher launcher_;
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
