// SPDX-License-Identifier: GPL-3.0-or-later
#include "crash/CrashProgram.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "common/Cp932.h"
#include "common/TextFile.h"
#include "schedule/ScheduleCsvWriter.h"

namespace yosmera::test {
namespace {

// JournalLauncher starts no process, so this path is only carried in the requests the controller
// builds.
constexpr const char* kMailHost = "/nonexistent/yosmera-mailscript";

// "$$$_MailCtrl_100a.vbs" names channel 100a.
std::string ChannelOfScript(const std::string& scriptPath) {
  const std::string name = std::filesystem::path(scriptPath).stem().string();
  // The channel is the text after the last underscore; a stem with none is returned whole, so an
  // odd name still reaches the journal.
  const std::size_t mark = name.rfind('_');
  return mark == std::string::npos ? name : name.substr(mark + 1);
}

}  // namespace

// Every path is a name under the one temporary root; only the two folders are made here, and the
// schedule, INI and journal files appear when first written.
CrashFolders::CrashFolders()
    : work(root.File("work")),
      data(root.File("data")),
      schedule(root.File("data/schedule.csv")),
      settings(root.File("settings.ini")),
      journal(root.File("mails.txt")) {
  std::filesystem::create_directory(work);
  std::filesystem::create_directory(data);
}

void AppendToJournal(const std::string& journal, const std::string& line) {
  // One write straight to the file: nothing waits in a buffer when the process ends.
  const int fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  // The newline is added first, so that line and terminator go out in the same write call.
  const std::string text = line + "\n";
  if (fd >= 0 && ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    ADD_FAILURE() << "journal line not written";
  }
  if (fd >= 0) ::close(fd);
}

// Lines with no tab, such as a bare mark, are skipped; the text before the first tab is the
// channel and everything after it the subject.
std::vector<JournalMail> ReadJournal(const std::string& journal) {
  std::vector<JournalMail> mails;
  std::istringstream text(ReadFileBytes(journal));
  std::string line;
  while (std::getline(text, line)) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) mails.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return mails;
}

ProcessHandle JournalLauncher::Start(const ProcessRequest& request) {
  const std::string& script = request.arguments.at(0);
  // The script is converted from code page 932; a script that cannot be converted gives an empty
  // subject rather than a failure.
  const std::string subject = ScriptField(Cp932ToUtf8(ReadFileBytes(script)).value_or(""), "Subject");
  // The journal line is written before a handle is returned, so the start is on disk even if the
  // process ends right after it.
  AppendToJournal(journal_, ChannelOfScript(script) + "\t" + subject);
  return ++last_;
}

CrashProgram::CrashProgram(const CrashFolders& folders, FakeClock& clock)
    : clock_(clock),
      store_(IniSettingsStore::AtPath(folders.settings)),
      launcher_(folders.journal),
      state_(clock, store_, folders.work),
      controller_(ControllerServices{clock, store_, timers_, prompter_, view_, launcher_, kMailHost, nullptr, true},
                  state_) {
  // Initialise runs in the constructor, so every RunUntil works on a program that has already read
  // its settings.
  controller_.Initialise();
}

void CrashProgram::RunUntil(int day, int hour, int minute, int second) {
  // This second clock only converts the target moment into a minute stamp and a second.
  FakeClock end(2026, 12, day, hour, minute, second);
  const MinuteStamp endMinute = ToMinuteStamp(Table().Calendar(), end.Now());
  const auto before = [&] {
    const LocalTime now = clock_.Now();
    const MinuteStamp nowMinute = ToMinuteStamp(Table().Calendar(), now);
    // Compared by minute first, then by second; as the clock moves in ten-second steps, a target
    // off that grid is passed by up to nine seconds.
    return nowMinute < endMinute || (nowMinute == endMinute && now.second < end.Now().second);
  };
  while (before()) {
    clock_.AdvanceSeconds(10);
    for (const TimerId id : timers_.Elapse(10000)) controller_.OnTimer(id);
  }
}

bool CrashProgram::Logged(const std::string& text) const {
  // A plain substring search over the text VisibleText gives for EventLog::kLineCount lines.
  return state_.log.VisibleText(EventLog::kLineCount).find(text) != std::string::npos;
}

void WriteCrashSettings(const CrashFolders& folders) {
  IniSettingsStore store = IniSettingsStore::AtPath(folders.settings);
  store.WriteText(kBaseSection, "TempDir", folders.work);
  store.WriteText(kBaseSection, "ScheduleFile", folders.schedule);
  store.WriteInt(kBaseSection, "DataAutoRead", 1);
  store.WriteInt(kBaseSection, "PastDataCancel", 1);
  store.WriteText(kMailSection, "FromAddress", "me@example.jp");
  store.WriteText(kNoticeSection, "ToAddress", "me@example.jp");
  // The time is in minutes: 9 * 60 = 540 stands for 09:00.
  store.WriteInt(kNoticeSection, "DayScheduleTime", 9 * 60);
  store.WriteInt(kNoticeSection, "SendNowDaySchedule", 1);
  store.WriteText(kNoticeSection, "DaySendMailToAddress", "me@example.jp");
  store.WriteInt(kNoticeSection, "SendNextWeekSchedule", 1);
  store.WriteInt(kNoticeSection, "WeekScheduleSendDay", 0);
  store.WriteText(kNoticeSection, "AddMailToAddress", "me@example.jp");
}

void WriteScheduleFile(const std::string& path, const std::vector<Appointment>& appointments) {
  std::string text = kScheduleCsvHeader;
  for (const Appointment& a : appointments) {
    std::string flags;
    // Exactly one of the five flag columns is 1: kDayBefore (2) gives "0,0,1,0,0,".
    for (int column = 0; column < 5; ++column) flags += column == a.flagColumn ? "1," : "0,";
    char date[16];
    // Day 13 gives "2026/12/13".
    std::snprintf(date, sizeof date, "2026/12/%02d", a.day);
    text += std::string(date) + "," + a.start + ",,\"" + a.subject + "\",\"本文です\"," + flags + "0," + a.leadHours +
            ",,,00,,,,\n";
  }
  if (!WriteTextFile(path, text).Ok()) ADD_FAILURE() << "schedule file not written: " << path;
}

}  // namespace yosmera::test
