// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/ControllerHarness.h"

#include <algorithm>
#include <sstream>

#include "common/Cp932.h"
#include "common/TextFile.h"
#include "schedule/ScheduleCsvWriter.h"

namespace yosmera::test {

ControllerHarness::ControllerHarness() {
  store.WriteText(kBaseSection, "TempDir", work.Path());
  store.WriteInt(kBaseSection, "PastDataCancel", 0);
  store.WriteText(kMailSection, "FromAddress", "me@example.jp");
  store.WriteText(kNoticeSection, "ToAddress", "me@example.jp");
}

void ControllerHarness::Start() {
  parts_.reset();
  controller.reset();
  context = std::make_unique<AppContext>(clock, store, work.Path());
  controller =
      std::make_unique<Controller>(ControllerServices{timers, prompter, view, *mailLauncher, mailHost}, *context);
  controller->Initialise();
}

ControllerHarness::Parts::Parts(AppContext& context, Prompter& prompter, ControllerView& view,
                                ProcessLauncher& launcher, const std::string& mailHost)
    : reminderChannel(launcher, context.clock, mailHost),
      weeklyChannel(launcher, context.clock, mailHost),
      dailyChannel(launcher, context.clock, mailHost),
      requestChannel(launcher, context.clock, mailHost),
      status(view),
      loader(context, prompter, view, status),
      reminders(context, status, reminderChannel),
      summaries(context, prompter, status, requestChannel),
      daily(context, loader, summaries, weeklyChannel, dailyChannel) {
  reminderChannel.ChannelId = "100a";
  weeklyChannel.ChannelId = "100b";
  dailyChannel.ChannelId = "100c";
  requestChannel.ChannelId = "100d";
}

ControllerHarness::Parts& ControllerHarness::DirectParts() {
  if (!parts_) parts_ = std::make_unique<Parts>(*context, prompter, view, *mailLauncher, mailHost);
  return *parts_;
}

int ControllerHarness::SendReminderMail(const DueNotice& notice) {
  return DirectParts().reminders.SendReminderMail(notice);
}

void ControllerHarness::RunDailyProcessing() { DirectParts().daily.RunDailyProcessing(); }

void ControllerHarness::Run(int seconds) {
  for (int i = 0; i < seconds; ++i) {
    clock.AdvanceSeconds(1);
    for (const int id : timers.Elapse(1000)) controller->OnTimer(id);
  }
}

void ControllerHarness::StartRunning() {
  store.WriteInt(kBaseSection, "AutoStart", 0);
  Start();
  Run(3);
  ASSERT_EQ(controller->State().runState, 1);
}

std::string ControllerHarness::Script(std::size_t i) const {
  return Cp932ToUtf8(launcher.FirstArgumentFiles().at(i)).value_or("");
}

std::vector<std::string> ControllerHarness::Log() const {
  std::vector<std::string> lines;
  std::istringstream text(context->log.VisibleText(EventLog::kLineCount));
  std::string line;
  // A logged text can hold a line feed of its own (an error text read from a result log); its
  // continuation has no stamp and belongs to the line before.
  while (std::getline(text, line)) {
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
  return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end());
}

ScheduleRecord& ControllerHarness::AddAppointment(int day, int hour, int minute, const std::string& subject,
                                                  std::uint16_t methods) {
  ScheduleRecord record;
  record.Start = LocalTime{0, minute, hour, day, 11, 126, 0};
  record.StartStamp = ToMinuteStamp(Table().Calendar(), record.Start);
  record.Start.weekday = WeekdayOf(Table().Calendar(), ToDayNumber(Table().Calendar(), record.Start));
  record.EndHour = hour + 1;
  record.EndMinute = 0;
  record.Subject = subject;
  record.Body = "本文";
  record.Methods = methods;
  EXPECT_TRUE(Table().Append(record));
  return Table().Record(Table().Count() - 1);
}

std::string ControllerHarness::WriteSchedule(const std::string& name, const std::vector<std::string>& lines) const {
  std::string text = kScheduleCsvHeader;
  for (const std::string& line : lines) text += line + "\n";
  const std::string path = work.File(name);
  EXPECT_TRUE(WriteTextFile(path, text));
  return path;
}

std::string ControllerHarness::Line(int day, const std::string& start, const std::string& subject,
                                    const std::string& flags, const std::string& to, const std::string& body) {
  char date[16];
  std::snprintf(date, sizeof date, "2026/12/%02d", day);
  return std::string(date) + "," + start + ",,\"" + subject + "\",\"" + body + "\"," + flags + ",0,0.00,,,00," + to +
         ",,,";
}

}  // namespace yosmera::test
