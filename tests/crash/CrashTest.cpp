// SPDX-License-Identifier: GPL-3.0-or-later
// The core is ended at every file operation of a save, a daily run, an external update and the
// sending of a reminder in turn, as a kill there would end it, and started again on what it left;
// the mail host, a process of its own, is also ended at each of its steps, with the core running on
// or ended too. Across the two runs every due reminder and summary goes out exactly once: only a
// mail whose host was ended between the end of its data and the server's reply may be missing, and
// then it is logged as such. None may be marked sent without having gone out, no appointment may be
// lost, and the send-state pair must be one that was saved together. Each run is a process of its
// own, so that the second sees only what the first left on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "crash/CrashProgram.h"
#include "support/FileOperationStop.h"

namespace yosmera::test {
namespace {

constexpr int kFinished = 0;
constexpr int kFailedBeforeTheStop = 3;
const JournalMail kArmedMark{"mark", "armed"};
constexpr const char* kUncertain = "送信されたか確認出来ません";
constexpr int kHostSteps = 5;

// Sunday 13 December 2026 is the first day of a week: its daily run purges Saturday.
const Appointment kSaturday{12, "08:30", "会議<saturday>", kAtStart};
const Appointment kSundayNoon{13, "12:00", "打合せ<sunday-noon>", kDayBefore};  // mailed Saturday 09:00
const Appointment kSundayTen{13, "10:00", "来客<sunday-ten>", kAtStart};
const Appointment kSundayLunch{13, "12:00", "昼食<sunday-lunch>", kHoursBefore, "1.00"};  // mailed 11:00
const Appointment kAddedForTheDailyRun{13, "10:30", "電話<added-daily>", kAtStart};
const Appointment kAddedByTheUpdate{13, "10:45", "面談<added-update>", kAtStart};

const std::vector<Appointment> kFirstFile{kSaturday, kSundayNoon, kSundayTen, kSundayLunch};

struct Moment {
  int hour;
  int minute;
  int second;
};

struct Scenario {
  const char* name;
  Moment ready;                          // on Sunday: the first run has got this far
  std::vector<Appointment> changedFile;  // written just before the action; empty: unchanged
  std::function<void(CrashProgram&)> action;
  Moment restart;                       // on Sunday
  bool updateAgainAtRestart = false;    // the other program asks once more
  std::vector<Appointment> finalTable;  // at the end, each once
  std::vector<Appointment> mailedOnce;  // over both runs
  std::vector<Appointment> neverMailed;
  bool summariesDue = false;  // the action's daily run sends both summaries
  int deferrals = 0;          // the server answers the end of the action's first mails with 451
};

int MailsOf(const std::vector<JournalMail>& mails, const std::string& channel, const std::string& subject) {
  return static_cast<int>(std::count_if(mails.begin(), mails.end(), [&](const JournalMail& mail) {
    return mail.channel == channel && mail.subject.find(subject) != std::string::npos;
  }));
}

// Whether either run logged that it cannot tell if the server took the mail of `subject`.
bool LoggedUncertain(const std::vector<JournalMail>& journal, const std::string& subject) {
  return std::any_of(journal.begin(), journal.end(), [&](const JournalMail& line) {
    return line.channel == "log" && line.subject.find(kUncertain) != std::string::npos &&
           line.subject.find(subject) != std::string::npos;
  });
}

// Exactly once, or at most once when logged as uncertain.
void ExpectMailedOnce(const std::vector<JournalMail>& journal, const std::string& channel, const std::string& subject,
                      const std::string& logged) {
  const int mailed = MailsOf(journal, channel, subject);
  if (LoggedUncertain(journal, logged)) {
    EXPECT_LE(mailed, 1) << channel << " " << subject;
  } else {
    EXPECT_EQ(mailed, 1) << channel << " " << subject;
  }
}

// Runs `work` in a child process; its exit status, or 128 + the signal that ended it.
int InChild(const std::function<int()>& work) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    const int status = work();
    std::fflush(stdout);
    ::_exit(status);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The first run: from Saturday 08:00 on with the first schedule file, then the action, which the
// hook ends at its `stopAt`th file operation.
// The first host started by the action ends itself at `hostStep` (0: never), and with
// `programToo` the run ends as soon as it has started it.
int RunUntilStop(const Scenario& scenario, const CrashFolders& folders, long stopAt, int hostStep = 0,
                 bool programToo = false) {
  WriteCrashSettings(folders);
  WriteScheduleFile(folders.schedule, kFirstFile);
  FakeClock clock(2026, 12, 12, 8, 0, 0);
  CrashProgram program(folders, clock);
  program.RunUntil(13, scenario.ready.hour, scenario.ready.minute, scenario.ready.second);
  if (!scenario.changedFile.empty()) WriteScheduleFile(folders.schedule, scenario.changedFile);
  if (::testing::Test::HasFailure()) return kFailedBeforeTheStop;
  AppendToJournal(folders.journal, kArmedMark.channel + "\t" + kArmedMark.subject);
  DeferNextMails(folders, scenario.deferrals);
  program.Launcher().EndNextHostAtStep(hostStep, programToo);
  StopAtFileOperation(stopAt);
  scenario.action(program);
  return kFinished;
}

// Files a write or a save leaves only while it is under way.
std::vector<std::string> UnfinishedFiles(const CrashFolders& folders) {
  std::vector<std::string> unfinished;
  for (const std::string& folder : {folders.work, folders.data}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".yosmera-") != std::string::npos || name.ends_with(".new")) unfinished.push_back(name);
    }
  }
  return unfinished;
}

std::vector<std::string> Subjects(const ScheduleTable& table) {
  std::vector<std::string> subjects;
  for (int k = 0; k < table.Count(); ++k) subjects.push_back(table.Record(k).Subject);
  std::sort(subjects.begin(), subjects.end());
  return subjects;
}

std::vector<std::string> Subjects(const std::vector<Appointment>& appointments) {
  std::vector<std::string> subjects;
  for (const Appointment& a : appointments) subjects.push_back(a.subject);
  std::sort(subjects.begin(), subjects.end());
  return subjects;
}

// The second run, on what the first left: checked at its start and once every reminder is due.
void RestartAndCheck(const Scenario& scenario, const CrashFolders& folders) {
  FakeClock clock(2026, 12, 13, scenario.restart.hour, scenario.restart.minute, scenario.restart.second);
  CrashProgram program(folders, clock);

  EXPECT_EQ(UnfinishedFiles(folders), std::vector<std::string>());
  // The pair on disk was saved together: the restore takes the flags as they stand.
  EXPECT_FALSE(program.Logged("スケジュール通知状態がバックアップと一致しないため使用しません。"));
  EXPECT_FALSE(program.Logged("スケジュール通知状態の読み込みに失敗しました。"));
  EXPECT_FALSE(program.Logged("バックアップ　スケジュールの読み込みに失敗しました。"));

  if (scenario.updateAgainAtRestart) program.Core().OnExternalUpdate(0);
  program.RunUntil(13, 12, 30);

  const std::vector<JournalMail> journal = ReadJournal(folders.journal);
  for (const Appointment& a : scenario.mailedOnce) ExpectMailedOnce(journal, "100a", a.subject, a.subject);
  for (const Appointment& a : scenario.neverMailed) EXPECT_EQ(MailsOf(journal, "100a", a.subject), 0) << a.subject;
  for (int k = 0; k < program.Table().Count(); ++k) {
    const ScheduleRecord& record = program.Table().Record(k);
    if (record.SentKinds != 0 && !LoggedUncertain(journal, record.Subject)) {
      EXPECT_EQ(MailsOf(journal, "100a", record.Subject), 1) << record.Subject << " marked sent";
    }
  }
  EXPECT_EQ(Subjects(program.Table()), Subjects(scenario.finalTable));
  // Sunday's daily run mails each summary once, however often it is begun.
  const auto armed = std::find_if(journal.begin(), journal.end(),
                                  [](const JournalMail& mail) { return mail.channel == kArmedMark.channel; });
  const std::vector<JournalMail> sinceArmed(armed, journal.end());
  if (scenario.summariesDue) {
    ExpectMailedOnce(sinceArmed, "100b", "", "週");
    ExpectMailedOnce(sinceArmed, "100c", "", "今日");
  } else {
    EXPECT_EQ(MailsOf(sinceArmed, "100b", ""), 0);
    EXPECT_EQ(MailsOf(sinceArmed, "100c", ""), 0);
  }
}

void RestartAndCheckInChild(const Scenario& scenario, const CrashFolders& folders) {
  const int second = InChild([&] {
    RestartAndCheck(scenario, folders);
    return ::testing::Test::HasFailure() ? 1 : 0;
  });
  ASSERT_EQ(second, 0) << "the checks after the restart failed (see above)";
}

// Ends the first run at each file operation of the action in turn.
void StopAtEveryFileOperation(const Scenario& scenario) {
  for (long stopAt = 1;; ++stopAt) {
    SCOPED_TRACE(testing::Message() << scenario.name << ", stopped at file operation " << stopAt);
    const CrashFolders folders;
    const int first = InChild([&] { return RunUntilStop(scenario, folders, stopAt); });
    ASSERT_TRUE(first == kStoppedAtFileOperation || first == kFinished) << "first run: status " << first;
    RestartAndCheckInChild(scenario, folders);
    if (first == kFinished) {
      EXPECT_GT(stopAt, 1) << "the action did no file operation";
      std::printf("%s: ended at each of its %ld file operations\n", scenario.name, stopAt - 1);
      return;
    }
  }
}

// Ends the first host of the action at each of its steps up to `lastStep` (a host whose mail the
// server refuses ends after its third), while the first run goes on and while it has ended too.
void EndTheHostAtEveryStep(const Scenario& scenario, int lastStep = kHostSteps) {
  for (int hostStep = 1; hostStep <= lastStep; ++hostStep) {
    for (const bool programToo : {false, true}) {
      SCOPED_TRACE(testing::Message() << scenario.name << ", host ended at step " << hostStep
                                      << (programToo ? ", the run ended with it" : ", the run going on"));
      const CrashFolders folders;
      const int first = InChild([&] { return RunUntilStop(scenario, folders, 0, hostStep, programToo); });
      ASSERT_EQ(first, programToo ? kStoppedAtFileOperation : kFinished) << "first run";
      RestartAndCheckInChild(scenario, folders);
    }
  }
}

TEST(CrashTest, DailyRunWithPurgeRereadAndSummaries) {
  std::vector<Appointment> changed = kFirstFile;
  changed.push_back(kAddedForTheDailyRun);
  const Scenario scenario{
      "daily run",
      {8, 59, 50},
      changed,
      [](CrashProgram& program) { program.RunUntil(13, 9, 0, 10); },
      {9, 0, 10},
      false,
      {kSundayNoon, kSundayTen, kSundayLunch, kAddedForTheDailyRun},
      {kSaturday, kSundayNoon, kSundayTen, kSundayLunch, kAddedForTheDailyRun},
      {},
      true,
  };
  StopAtEveryFileOperation(scenario);
  EndTheHostAtEveryStep(scenario);
}

TEST(CrashTest, ExternalUpdateAddingAndRemovingAppointments) {
  StopAtEveryFileOperation(Scenario{
      "external update",
      {9, 30, 0},
      {kSaturday, kSundayNoon, kSundayTen, kAddedByTheUpdate},
      [](CrashProgram& program) { program.Core().OnExternalUpdate(0); },
      {9, 30, 0},
      true,
      {kSundayNoon, kSundayTen, kAddedByTheUpdate},
      {kSaturday, kSundayNoon, kSundayTen, kAddedByTheUpdate},
      {kSundayLunch},
  });
}

TEST(CrashTest, SendStateSaveAtShutdown) {
  StopAtEveryFileOperation(Scenario{
      "save at shutdown",
      {9, 30, 0},
      {},
      [](CrashProgram& program) { program.Core().Shutdown(); },
      {9, 30, 0},
      false,
      {kSundayNoon, kSundayTen, kSundayLunch},
      {kSaturday, kSundayNoon, kSundayTen, kSundayLunch},
      {},
  });
}

// A reminder falls due: recorded as under way, marked, mailed by its host, settled.
TEST(CrashTest, ReminderSending) {
  const Scenario scenario{
      "reminder",
      {9, 59, 50},
      {},
      [](CrashProgram& program) { program.RunUntil(13, 10, 0, 30); },
      {10, 0, 30},
      false,
      {kSundayNoon, kSundayTen, kSundayLunch},
      {kSaturday, kSundayNoon, kSundayTen, kSundayLunch},
      {},
  };
  StopAtEveryFileOperation(scenario);
  EndTheHostAtEveryStep(scenario);
}

// The server answers the reminder's mail with 451; its retry five minutes later goes out.
TEST(CrashTest, ReminderWhileTheServersRefusalIsPending) {
  const Scenario scenario{
      "reminder refused once",
      {9, 59, 50},
      {},
      [](CrashProgram& program) { program.RunUntil(13, 10, 6, 0); },
      {10, 6, 0},
      false,
      {kSundayNoon, kSundayTen, kSundayLunch},
      {kSaturday, kSundayNoon, kSundayTen, kSundayLunch},
      {},
      false,
      1,
  };
  StopAtEveryFileOperation(scenario);
  EndTheHostAtEveryStep(scenario, 3);
}

// The server refuses the reminder and its first retry with 451; the second retry goes out.
TEST(CrashTest, RetryWhoseServerRefusesAgain) {
  StopAtEveryFileOperation(Scenario{
      "retry refused",
      {9, 59, 50},
      {},
      [](CrashProgram& program) { program.RunUntil(13, 10, 21, 0); },
      {10, 21, 0},
      false,
      {kSundayNoon, kSundayTen, kSundayLunch},
      {kSaturday, kSundayNoon, kSundayTen, kSundayLunch},
      {},
      false,
      2,
  });
}

// The work folder moves: the pair goes to the new folder before the settings name it.
TEST(CrashTest, WorkFolderMove) {
  StopAtEveryFileOperation(Scenario{
      "work folder move",
      {9, 30, 0},
      {},
      [](CrashProgram& program) {
        Settings edited = program.Core().CurrentSettings();
        edited.base.WorkFolder += "-moved";
        std::filesystem::create_directory(edited.base.WorkFolder);
        program.Core().SaveSettings({.base = true}, edited);
      },
      {9, 30, 0},
      false,
      {kSundayNoon, kSundayTen, kSundayLunch},
      {kSaturday, kSundayNoon, kSundayTen, kSundayLunch},
      {},
  });
}

}  // namespace
}  // namespace yosmera::test
