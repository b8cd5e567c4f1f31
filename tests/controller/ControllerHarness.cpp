// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/ControllerHarness.h"

#include <algorithm>
#include <sstream>

#include "common/Cp932.h"
#include "common/TextFile.h"
#include "schedule/ScheduleCsvWriter.h"

namespace yosmera::test {

// Every test starts from these values: the work folder as TempDir, PastDataCancel 0, and one
// address as both sender and notice recipient. A test writes more into store before calling Start.
ControllerHarness::ControllerHarness() {
  store.WriteText(kBaseSection, "TempDir", work.Path());
  store.WriteInt(kBaseSection, "PastDataCancel", 0);
  store.WriteText(kMailSection, "FromAddress", "me@example.jp");
  store.WriteText(kNoticeSection, "ToAddress", "me@example.jp");
}

void ControllerHarness::Start() {
  // The old controller is destroyed first because it was built on the state that the next line
  // replaces.
  controller.reset();
  state = std::make_unique<ControllerState>(clock, store, work.Path());
  // mailLauncher, mailHost and vault are read only here, so a test must set them before Start for
  // them to take effect.
  controller = std::make_unique<Controller>(
      ControllerServices{
          clock, store, timers, prompter, view, *mailLauncher, mailHost, vault, false, {YOSMERA_CALENDAR_MODULE, ""}},
      *state);
  controller->Initialise();
}

void ControllerHarness::Run(int seconds) {
  for (int i = 0; i < seconds; ++i) {
    clock.AdvanceSeconds(1);
    // The clock moves before the timers are stepped, so a handler sees the time at which its timer
    // fell due.
    for (const TimerId id : timers.Elapse(1000)) controller->OnTimer(id);
  }
}

void ControllerHarness::StartRunning() {
  // AutoStart 0 is written before Start reads the settings; after three seconds the controller
  // must report running.
  store.WriteInt(kBaseSection, "AutoStart", 0);
  Start();
  Run(3);
  ASSERT_TRUE(controller->State().running);
}

std::string ControllerHarness::Script(std::size_t i) const {
  // A file that does not convert from code page 932 reads as an empty string; at() throws for an
  // index past the last mail.
  return Cp932ToUtf8(launcher.LastArgumentFiles().at(i)).value_or("");
}

std::vector<std::string> ControllerHarness::Log() const {
  std::vector<std::string> lines;
  std::istringstream text(state->log.VisibleText(EventLog::kLineCount));
  std::string line;
  // A logged text can hold a line feed of its own (an error text read from a result log); its
  // continuation has no stamp and belongs to the line before.
  while (std::getline(text, line)) {
    // Each stamped line starts with 15 characters that are cut off; a shorter line after the first
    // is joined to the line before it.
    if (line.size() < 15 && !lines.empty()) {
      lines.back() += "\n" + line;
    } else {
      lines.push_back(line.substr(15));
    }
  }
  return lines;
}

bool ControllerHarness::Logged(const std::string& text) const {
  const auto lines = Log();
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

std::vector<std::string> ControllerHarness::LogSince(std::size_t from) const {
  const auto lines = Log();
  // A `from` past the end gives an empty list rather than a range outside the vector.
  return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end());
}

ScheduleRecord& ControllerHarness::AddAppointment(int day, int hour, int minute, const std::string& subject,
                                                  std::uint16_t methods) {
  ScheduleRecord record;
  // Month 11 and year 126 count months from 0 and years from 1900, which gives December 2026. The
  // weekday is filled in after the stamp is computed.
  record.Start = LocalTime{0, minute, hour, day, 11, 126, 0};
  record.StartStamp = ToMinuteStamp(Table().Calendar(), record.Start);
  record.Start.weekday = WeekdayOf(Table().Calendar(), ToDayNumber(Table().Calendar(), record.Start));
  record.EndHour = hour + 1;
  record.EndMinute = 0;
  record.Subject = subject;
  record.Body = "本文";
  record.Methods = methods;
  EXPECT_TRUE(Table().Append(record));
  // The last record is returned so a test can change fields such as SentKinds on what it just
  // added.
  return Table().RecordToChange(Table().Count() - 1);
}

std::string ControllerHarness::WriteSchedule(const std::string& name, const std::vector<std::string>& lines) const {
  // Any string is accepted as a line, so tests can also write malformed lines this way.
  std::string text = kScheduleCsvHeader;
  for (const std::string& line : lines) text += line + "\n";
  const std::string path = work.File(name);
  EXPECT_TRUE(WriteTextFile(path, text).Ok());
  return path;
}

std::string ControllerHarness::Line(int day, const std::string& start, const std::string& subject,
                                    const std::string& flags, const std::string& to, const std::string& body) {
  char date[16];
  // Line(21, "10:00", "会議") gives `2026/12/21,10:00,,"会議","",1,0,0,0,0,0,0.00,,,00,,,,`. The end
  // field is left empty, and subject and body are quoted without escaping, so callers must double
  // any quotes themselves.
  std::snprintf(date, sizeof date, "2026/12/%02d", day);
  return std::string(date) + "," + start + ",,\"" + subject + "\",\"" + body + "\"," + flags + ",0,0.00,,,00," + to +
         ",,,";
}

}  // namespace yosmera::test
