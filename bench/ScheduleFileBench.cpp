// Reading, writing and ordering a full table: 1000 appointments, each with a 2 KB body.
#include <benchmark/benchmark.h>

#include <string>

#include "common/Cp932.h"
#include "schedule/ScheduleCsvReader.h"
#include "schedule/ScheduleCsvWriter.h"
#include "support/FakeClock.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace {

using namespace yosmera;
using test::MemorySettingsStore;
using test::TempFolder;

const test::FakeClock kClock(2024, 6, 15, 12, 0);

// 2 KB in code page 932: Japanese and ASCII lines, with a quote to double.
std::string Body() {
  std::string body;
  while (Utf8ToCp932(body).size() < 2048) body += "本日の議題は予算と日程の確認です。\"資料\" を参照: agenda item\n";
  return body;
}

void Fill(ScheduleTable& table) {
  const std::string body = Body();
  for (int k = 0; k < kMaxSchedules; ++k) {
    ScheduleRecord record;
    record.Start = LocalTime{0, (k * 7) % 60, 8 + k % 10, 1 + k % 28, (k / 28) % 12, 124, 0};
    record.StartStamp = ToMinuteStamp(table.Calendar(), record.Start);
    record.EndHour = record.Start.hour + 1;
    record.EndMinute = 0;
    record.Subject = "打合せ " + std::to_string(k);
    record.Body = body;
    record.Methods = 1 | 4;
    record.LeadMinutes = 90;
    record.To = "someone@example.jp";
    table.Append(record);
  }
}

void BM_WriteScheduleCsv(benchmark::State& state) {
  TempFolder files;
  MemorySettingsStore store;
  ScheduleTable table(kClock);
  Fill(table);
  for (auto _ : state) benchmark::DoNotOptimize(WriteScheduleCsv(table, files.File("out.csv"), store));
}
BENCHMARK(BM_WriteScheduleCsv)->Unit(benchmark::kMillisecond);

void BM_ReadScheduleCsv(benchmark::State& state) {
  TempFolder files;
  MemorySettingsStore store;
  ScheduleTable table(kClock);
  Fill(table);
  WriteScheduleCsv(table, files.File("in.csv"), store);
  for (auto _ : state) {
    ScheduleTable loaded(kClock);
    if (ReadScheduleCsv(files.File("in.csv"), loaded, LoadMode::Replace) != 0) state.SkipWithError("read failed");
  }
}
BENCHMARK(BM_ReadScheduleCsv)->Unit(benchmark::kMillisecond);

// The add command's reads: a check pass and a merge of the file into a table that already holds
// its first 500 appointments. A full table refuses every further line, so the file lists the known
// appointments first.
void BM_LoadScheduleFileMerge(benchmark::State& state) {
  TempFolder files;
  MemorySettingsStore store;
  ScheduleTable full(kClock);
  Fill(full);
  WriteScheduleCsv(full, files.File("in.csv"), store, RecordOrder::TableOrder);
  ScheduleTable half = full;
  half.Truncate(kMaxSchedules / 2);
  for (auto _ : state) {
    state.PauseTiming();
    ScheduleTable table = half;
    state.ResumeTiming();
    if (LoadScheduleFile(files.File("in.csv"), table, LoadMode::Merge, 0, kClock) != 0) {
      state.SkipWithError("load failed");
    }
  }
}
BENCHMARK(BM_LoadScheduleFileMerge)->Unit(benchmark::kMillisecond);

void BM_OrderByStart(benchmark::State& state) {
  ScheduleTable table(kClock);
  Fill(table);
  for (auto _ : state) benchmark::DoNotOptimize(OrderByStart(table));
}
BENCHMARK(BM_OrderByStart)->Unit(benchmark::kMicrosecond);

}  // namespace
