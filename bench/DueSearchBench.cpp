// SPDX-License-Identifier: GPL-3.0-or-later
// The due search runs every ten seconds over the whole table, and a listing sorts the whole table.
#include <benchmark/benchmark.h>

#include "schedule/DueSearch.h"
#include "schedule/PeriodListing.h"
#include "support/FakeClock.h"

namespace yosmera {
namespace {

LocalTime Start(int index, int firstDay) {
  test::FakeClock clock(2024, 5, firstDay, 8, 0);
  clock.AdvanceMinutes(static_cast<long long>(index) * 7);  // one appointment every seven minutes
  return clock.Now();
}

void FillTable(ScheduleTable& table, int firstDay, std::uint16_t methods) {
  for (int i = 0; i < kMaxSchedules; ++i) {
    ScheduleRecord record;
    record.Start = Start(i, firstDay);
    record.StartStamp = ToMinuteStamp(table.Calendar(), record.Start);
    record.Methods = methods;
    record.Subject = "打ち合わせ 第" + std::to_string(i) + "回";
    record.EndHour = i % 3 == 0 ? -1 : 18;
    record.EndMinute = i % 3 == 0 ? -1 : 30;
    table.Append(record);
  }
}

// 1000 appointments from a week ahead on, every kind asked for, none of them due yet: the search
// looks at every record and every kind and finds nothing.
void BM_FindDueNoticeNothingDue(benchmark::State& state) {
  const test::FakeClock clock(2024, 5, 15, 10, 0);
  ScheduleTable table(clock);
  FillTable(table, 22, JustTime | SchDay | DayBefore | RecordSetDay | RecordSetTime);
  DueSettings settings;
  settings.NoticeMask = SetDay | SetTime;
  DueSearch search;
  for (auto _ : state) {
    benchmark::DoNotOptimize(search.FindDueNotice(table, settings, clock));
  }
}
BENCHMARK(BM_FindDueNoticeNothingDue);

// This week's listing of 1000 appointments that all fall in it.
void BM_BuildPeriodListingThisWeek(benchmark::State& state) {
  const test::FakeClock clock(2024, 5, 15, 10, 0);
  ScheduleTable table(clock);
  FillTable(table, 12, JustTime);
  std::size_t lines = 0;
  for (auto _ : state) {
    const PeriodListing listing = BuildPeriodListing(table, clock.Now(), Period::ThisWeek);
    benchmark::DoNotOptimize(listing.ListingText.data());
    lines = listing.ListedIndex.size();
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_BuildPeriodListingThisWeek);

}  // namespace
}  // namespace yosmera
