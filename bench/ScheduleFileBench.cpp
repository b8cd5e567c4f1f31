// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, writing and ordering a full table: 1000 appointments, each with a 2 KB body.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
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
  if (!WriteScheduleCsv(table, files.File("in.csv"), store).Ok()) std::abort();
  for (auto _ : state) {
    ScheduleTable loaded(kClock);
    if (!ReadScheduleCsv(files.File("in.csv"), loaded, LoadMode::Replace).Succeeded()) {
      state.SkipWithError("read failed");
    }
  }
}
BENCHMARK(BM_ReadScheduleCsv)->Unit(benchmark::kMillisecond);

// The add command's load: a merge of the file into a table that already holds
// its first 500 appointments. A full table refuses every further line, so the file lists the known
// appointments first.
void BM_LoadScheduleFileMerge(benchmark::State& state) {
  TempFolder files;
  MemorySettingsStore store;
  ScheduleTable full(kClock);
  Fill(full);
  if (!WriteScheduleCsv(full, files.File("in.csv"), store, RecordOrder::TableOrder).Ok()) std::abort();
  ScheduleTable half = full;
  half.Truncate(kMaxSchedules / 2);
  for (auto _ : state) {
    state.PauseTiming();
    ScheduleTable table = half;
    state.ResumeTiming();
    CsvScheduleSource source(files.File("in.csv"), std::nullopt);
    if (!LoadSchedule(source, table, LoadMode::Merge).Succeeded()) {
      state.SkipWithError("load failed");
    }
  }
}
BENCHMARK(BM_LoadScheduleFileMerge)->Unit(benchmark::kMillisecond);

// The new-file command's load of the whole file next to iconv alone converting the same bytes in
// the same process: how close the load comes to the conversion it cannot avoid.
void BM_LoadScheduleFileAgainstIconv(benchmark::State& state) {
  TempFolder files;
  MemorySettingsStore store;
  ScheduleTable full(kClock);
  Fill(full);
  if (!WriteScheduleCsv(full, files.File("in.csv"), store).Ok()) std::abort();
  const std::string bytes = test::ReadFileBytes(files.File("in.csv"));
  double loadSeconds = 0;
  double iconvSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ScheduleTable table(kClock);
    CsvScheduleSource source(files.File("in.csv"), std::nullopt);
    if (!LoadSchedule(source, table, LoadMode::Replace).Succeeded()) {
      state.SkipWithError("load failed");
    }
    const auto loaded = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Cp932ToUtf8(bytes));
    const auto converted = std::chrono::steady_clock::now();
    const double load = std::chrono::duration<double>(loaded - start).count();
    loadSeconds += load;
    iconvSeconds += std::chrono::duration<double>(converted - loaded).count();
    state.SetIterationTime(load);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["load_ms"] = loadSeconds / n * 1e3;
  state.counters["iconv_ms"] = iconvSeconds / n * 1e3;
  state.counters["load_per_iconv"] = loadSeconds / iconvSeconds;
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_LoadScheduleFileAgainstIconv)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OrderByStart(benchmark::State& state) {
  ScheduleTable table(kClock);
  Fill(table);
  for (auto _ : state) benchmark::DoNotOptimize(OrderByStart(table));
}
BENCHMARK(BM_OrderByStart)->Unit(benchmark::kMicrosecond);

}  // namespace
