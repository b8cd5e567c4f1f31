// SPDX-License-Identifier: GPL-3.0-or-later
// yosmera-simulate over one day of a 1000-appointment schedule file, run as the user runs it (a
// fresh process), beside iconv converting the same file: the CPU time of each process (user and
// system, from wait4) and their ratio. The conversion is the one cost a reader of code page 932
// cannot avoid, so the ratio says how much the program adds to it, start-up included.
//
// YOSMERA_BENCH_SCHEDULE=FILE runs on that file instead; when it does not exist yet the generated
// schedule is written there first, so that builds before and after a change read the same bytes.
// YOSMERA_BENCH_SIMULATE=PROGRAM runs that program (another build of yosmera-simulate) instead.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "schedule/DueSearch.h"
#include "schedule/ScheduleCsvWriter.h"
#include "support/FakeClock.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

// The day simulated: the first of the appointments, as a user tries out a schedule of coming
// appointments. (A day late in the file would catch up every appointment before it, which no real
// schedule asks for: the daily processing drops past appointments.)
constexpr const char* kSimulatedDay = "2024/04/01";

constexpr const char* kSubjects[] = {
    "定例会議",
    "顧客訪問 (株式会社サンプル商事)",
    "設計レビュー",
    "出張: 大阪支店",
    "週次報告の締め切り",
    "健康診断",
    "採用面接",
    "予算の打合せ",
    "\"リリース\" 判定会議",
};

constexpr const char* kBodyLines[] = {
    "会議室は本社３階の第２会議室です。",
    "資料は共有フォルダの「2024年度/計画」にあります。",
    "議題: 進捗の確認、課題の洗い出し、次回までの宿題",
    "参加者: 営業部 山田、開発部 佐藤、品質保証部 鈴木",
    "持ち物は社員証とノートＰＣです。\"必須\"",
    "Web 会議の URL: https://meet.example.jp/room/12345",
    "終わり次第、議事録を送ってください。",
};

// An office calendar from Monday 1 April 2024: four appointments each working day, bodies of no
// line to a dozen, addresses on every third, the record's own reminders on some.
ScheduleTable OfficeYear(const Clock& clock) {
  ScheduleTable table(clock);
  test::FakeClock day(2024, 4, 1);
  constexpr int kSlotHour[] = {9, 11, 14, 16};
  for (int k = 0; k < kMaxSchedules; ++k) {
    const int slot = k % 4;
    ScheduleRecord record;
    record.Start = day.Now();
    record.Start.hour = kSlotHour[slot];
    record.Start.minute = slot == 3 ? 30 : 0;
    record.StartStamp = ToMinuteStamp(table.Calendar(), record.Start);
    record.EndHour = slot == 3 ? -1 : record.Start.hour + 1;
    record.EndMinute = slot == 3 ? -1 : 30;
    record.Subject = std::string(kSubjects[k % std::size(kSubjects)]) + " 第" + std::to_string(k / 9 + 1) + "回";
    for (int line = 0; line < k % 13; ++line) {
      if (line > 0) record.Body += '\n';
      record.Body += kBodyLines[(k + line) % std::size(kBodyLines)];
    }
    record.Methods =
        static_cast<std::uint16_t>((k % 5 == 0 ? JustTime | RecordSetTime : 0) | (k % 7 == 0 ? RecordSetDay : 0));
    record.LeadMinutes = k % 5 == 0 ? 90 : 0;
    record.LeadDays = k % 7 == 0 ? 2 : 0;
    if (k % 3 == 0) {
      record.Options = OptIndividual;
      record.To = "team-" + std::to_string(k % 10) + "@example.jp";
      record.Cc = k % 2 ? "manager@example.jp, \"山田 太郎\" <yamada@example.jp>" : "";
    }
    table.Append(record);
    if (slot == 3) day.AdvanceDays(day.Now().weekday == 5 ? 3 : 1);
  }
  return table;
}

// Settings as a user who lets the program remind: the day's list, the day before, a time ahead.
constexpr const char* kSettingsIni =
    "[BaseSet]\n"
    "DataAutoRead=1\n"
    "[MailComSet]\n"
    "FromAddress=yosmera@example.jp\n"
    "[NoticeMathod]\n"
    "ToAddress=me@example.jp\n"
    "DayScheduleTime=480\n"
    "SendJustTime=1\n"
    "SendDayBefore=1\n"
    "SendSetTime=1\n"
    "SendSetTimeCount=30\n"
    "SendNowDaySchedule=1\n";

// A process's CPU time (user and system) in seconds; negative when it did not run to a clean end.
// posix_spawn starts it without copying this process first, so the time is the program's own.
double RunForCpuSeconds(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
  std::vector<std::string> argTexts = command;
  std::vector<std::string> envTexts = environment;
  std::vector<char*> argv;
  for (std::string& text : argTexts) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& text : envTexts) envp.push_back(text.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_SimulateDayAgainstIconv(benchmark::State& state) {
  test::TempFolder home;
  std::filesystem::create_directories(home.File("config/Orvanix"));
  test::WriteFileBytes(home.File("config/Orvanix/yosmera.ini"), kSettingsIni);

  const char* named = std::getenv("YOSMERA_BENCH_SCHEDULE");
  const std::string schedule = named ? named : home.File("schedule.csv");
  if (!std::filesystem::exists(schedule)) {
    const test::FakeClock clock(2024, 4, 1);
    ScheduleTable table = OfficeYear(clock);
    test::MemorySettingsStore store;
    if (!WriteScheduleCsv(table, schedule, store).Ok()) {
      state.SkipWithError("the schedule file cannot be written");
      return;
    }
  }

  // Only the home's settings in sight, and the locale of a usual desktop.
  const std::vector<std::string> environment{"HOME=" + home.Path(), "XDG_CONFIG_HOME=" + home.File("config"),
                                             "XDG_CONFIG_DIRS=" + home.File("no-system-config"), "LC_ALL=C.UTF-8",
                                             "TZ=Asia/Tokyo"};
  const char* program = std::getenv("YOSMERA_BENCH_SIMULATE");
  const std::vector<std::string> simulate{program ? program : YOSMERA_SIMULATE_PROGRAM,
                                          "--schedule",
                                          schedule,
                                          "--from",
                                          kSimulatedDay,
                                          "--to",
                                          kSimulatedDay};
  const std::vector<std::string> iconv{YOSMERA_ICONV_PROGRAM, "-f", "CP932", "-t", "UTF-8", schedule};

  double simulateSeconds = 0;
  double iconvSeconds = 0;
  for (auto _ : state) {
    const double simulateRun = RunForCpuSeconds(simulate, environment);
    const double iconvRun = RunForCpuSeconds(iconv, environment);
    if (simulateRun < 0 || iconvRun < 0) {
      state.SkipWithError(simulateRun < 0 ? "yosmera-simulate failed" : "iconv failed");
      return;
    }
    simulateSeconds += simulateRun;
    iconvSeconds += iconvRun;
    state.SetIterationTime(simulateRun);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["simulate_cpu_ms"] = simulateSeconds / n * 1e3;
  state.counters["iconv_cpu_ms"] = iconvSeconds / n * 1e3;
  state.counters["simulate_per_iconv"] = simulateSeconds / iconvSeconds;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(schedule)) / 1e6;
}
BENCHMARK(BM_SimulateDayAgainstIconv)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace yosmera
