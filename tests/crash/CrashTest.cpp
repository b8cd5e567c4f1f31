// SPDX-License-Identifier: GPL-3.0-or-later
// The core is ended at every file operation of a save, a daily run and an external update in turn,
// as a kill there would end it, and started again on what it left. Across the two runs no reminder
// may go out twice, none may be marked sent without having gone out, no appointment may be lost,
// and the send-state pair must be one that was saved together. Each run is a process of its own, so
// that the second sees only what the first left on disk.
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
};

int MailsOf(const std::vector<JournalMail>& mails, const std::string& channel, const std::string& subject) {
  return static_cast<int>(std::count_if(mails.begin(), mails.end(), [&](const JournalMail& mail) {
    return mail.channel == channel && mail.subject.find(subject) != std::string::npos;
  }));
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
int RunUntilStop(const Scenario& scenario, const CrashFolders& folders, long stopAt) {
  WriteCrashSettings(folders);
  WriteScheduleFile(folders.schedule, kFirstFile);
  FakeClock clock(2026, 12, 12, 8, 0, 0);
  CrashProgram program(folders, clock);
  program.RunUntil(13, scenario.ready.hour, scenario.ready.minute, scenario.ready.second);
  if (!scenario.changedFile.empty()) WriteScheduleFile(folders.schedule, scenario.changedFile);
  if (::testing::Test::HasFailure()) return kFailedBeforeTheStop;
  AppendToJournal(folders.journal, kArmedMark.channel + "\t" + kArmedMark.subject);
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
  const std::vector<JournalMail> mailedBefore = ReadJournal(folders.journal);
  FakeClock clock(2026, 12, 13, scenario.restart.hour, scenario.restart.minute, scenario.restart.second);
  CrashProgram program(folders, clock);

  EXPECT_EQ(UnfinishedFiles(folders), std::vector<std::string>());
  // The pair on disk was saved together: the restore takes the flags as they stand.
  EXPECT_FALSE(program.Logged("スケジュール通知状態がバックアップと一致しないため使用しません。"));
  EXPECT_FALSE(program.Logged("スケジュール通知状態の読み込みに失敗しました。"));
  EXPECT_FALSE(program.Logged("バックアップ　スケジュールの読み込みに失敗しました。"));
  for (int k = 0; k < program.Table().Count(); ++k) {
    const ScheduleRecord& record = program.Table().Record(k);
    if (record.SentKinds != 0) {
      EXPECT_EQ(MailsOf(mailedBefore, "100a", record.Subject), 1) << record.Subject << " marked sent";
    }
  }

  if (scenario.updateAgainAtRestart) program.Core().OnExternalUpdate(0);
  program.RunUntil(13, 12, 30);

  const std::vector<JournalMail> mails = ReadJournal(folders.journal);
  for (const Appointment& a : scenario.mailedOnce) EXPECT_EQ(MailsOf(mails, "100a", a.subject), 1) << a.subject;
  for (const Appointment& a : scenario.neverMailed) EXPECT_EQ(MailsOf(mails, "100a", a.subject), 0) << a.subject;
  EXPECT_EQ(Subjects(program.Table()), Subjects(scenario.finalTable));
  // Sunday's daily run mails each summary at most once, however often it is begun.
  const auto armed = std::find_if(mails.begin(), mails.end(),
                                  [](const JournalMail& mail) { return mail.channel == kArmedMark.channel; });
  const std::vector<JournalMail> sinceArmed(armed, mails.end());
  EXPECT_LE(MailsOf(sinceArmed, "100b", ""), 1);
  EXPECT_LE(MailsOf(sinceArmed, "100c", ""), 1);
}

void StopAtEveryFileOperation(const Scenario& scenario) {
  for (long stopAt = 1;; ++stopAt) {
    SCOPED_TRACE(testing::Message() << scenario.name << ", stopped at file operation " << stopAt);
    const CrashFolders folders;
    const int first = InChild([&] { return RunUntilStop(scenario, folders, stopAt); });
    ASSERT_TRUE(first == kStoppedAtFileOperation || first == kFinished) << "first run: status " << first;
    const int second = InChild([&] {
      RestartAndCheck(scenario, folders);
      return ::testing::Test::HasFailure() ? 1 : 0;
    });
    ASSERT_EQ(second, 0) << "the checks after the restart failed (see above)";
    if (first == kFinished) {
      EXPECT_GT(stopAt, 1) << "the action did no file operation";
      return;
    }
  }
}

TEST(CrashTest, DailyRunWithPurgeRereadAndSummaries) {
  std::vector<Appointment> changed = kFirstFile;
  changed.push_back(kAddedForTheDailyRun);
  StopAtEveryFileOperation(Scenario{
      "daily run",
      {8, 59, 50},
      changed,
      [](CrashProgram& program) { program.RunUntil(13, 9, 0, 10); },
      {9, 0, 10},
      false,
      {kSundayNoon, kSundayTen, kSundayLunch, kAddedForTheDailyRun},
      {kSaturday, kSundayNoon, kSundayTen, kSundayLunch, kAddedForTheDailyRun},
      {},
  });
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
