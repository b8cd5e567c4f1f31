// SPDX-License-Identifier: GPL-3.0-or-later
// The notification test at full speed: every simulated minute searches the whole table once, so
// a month is about 45 000 searches and a leap year about 527 000.
#include <benchmark/benchmark.h>

#include "simulator/NotificationSimulator.h"
#include "support/FakeClock.h"

namespace yosmera {
namespace {

// 1000 appointments spread over 2024, one every 525 minutes from 1 January 08:00, with a mix of
// their own reminder kinds on top of the settings' day and time kinds.
void FillYear(ScheduleTable& table) {
  test::FakeClock start(2024, 1, 1, 8, 0);
  for (int i = 0; i < kMaxSchedules; ++i) {
    ScheduleRecord record;
    record.Start = start.Now();
    record.StartStamp = ToMinuteStamp(table.Calendar(), record.Start);
    record.Methods =
        static_cast<std::uint16_t>(JustTime | (i % 2 ? SchDay : DayBefore) | (i % 5 == 0 ? RecordSetTime : 0));
    record.LeadMinutes = 30;
    record.EndHour = i % 3 == 0 ? -1 : 18;
    record.EndMinute = i % 3 == 0 ? -1 : 30;
    record.Subject = "打ち合わせ 第" + std::to_string(i) + "回";
    record.Body = "議題は当日配布します。";
    table.Append(record);
    start.AdvanceMinutes(525);
  }
}

Settings YearSettings() {
  Settings settings;
  settings.base.DataAutoRead = 1;
  NoticeSettings& notice = settings.notice;
  notice.DayScheduleTime = 540;
  notice.SendSetDay = 1;
  notice.SendSetTime = 1;
  notice.SendSetDayCount = 3;
  notice.SendSetTimeCount = 120;
  notice.SendNextWeekSchedule = 1;
  notice.WeekScheduleSendDay = 5;
  notice.SendNowDaySchedule = 1;
  return settings;
}

// Argument: the last day of the range, as days after 1 January 2024 (30: 31 days, 365: 366 days).
void BM_SimulateFromNewYear(benchmark::State& state) {
  const test::FakeClock clock(2024, 1, 1);
  ScheduleTable table(clock);
  FillYear(table);
  const Settings settings = YearSettings();
  test::FakeClock end(2024, 1, 1);
  end.AdvanceDays(state.range(0));
  const CalendarDate last{end.Now().year + 1900, end.Now().month + 1, end.Now().monthDay};
  std::size_t logBytes = 0;
  for (auto _ : state) {
    NotificationSimulator simulator(table, settings);
    simulator.BeginTestRun({2024, 1, 1}, last, true);
    simulator.RunToEnd();
    logBytes = simulator.LogText().size();
  }
  state.counters["days"] = static_cast<double>(state.range(0) + 1);
  state.counters["log_bytes"] = static_cast<double>(logBytes);
}
BENCHMARK(BM_SimulateFromNewYear)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace yosmera
