// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a schedule file, read in every mode. Whatever a replace load accepts must be
// written and read back as the same appointments.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "schedule/ScheduleCsvReader.h"
#include "schedule/ScheduleCsvWriter.h"
#include "support/FakeClock.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace {

using namespace yosmera;

bool SameAppointment(const ScheduleRecord& a, const ScheduleRecord& b) {
  return a.StartStamp == b.StartStamp && a.Start.monthDay == b.Start.monthDay && a.EndHour == b.EndHour &&
         a.EndMinute == b.EndMinute && a.Subject == b.Subject && a.Body == b.Body && a.Methods == b.Methods &&
         a.Options == b.Options && a.LeadDays == b.LeadDays && a.To == b.To && a.Cc == b.Cc && a.Bcc == b.Bcc;
}

// Characters that code page 932 cannot hold come back as "?", so only code page 932 input must
// come back equal.
bool StartsWithByteOrderMark(const std::string& bytes) { return bytes.rfind("\xEF\xBB\xBF", 0) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const test::FakeClock clock(2024, 6, 15, 12, 0);
  static test::MemorySettingsStore store;
  static const test::TempFolder folder;
  const std::string input = folder.File("in.csv");
  const std::string output = folder.File("out.csv");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  test::WriteFileBytes(input, bytes);

  ScheduleTable table(clock);
  ReadScheduleCsv(input, table, LoadMode::Check, 1, clock);
  if (table.Count() != 0) std::abort();
  const LoadResult replaced = ReadScheduleCsv(input, table, LoadMode::Replace);
  ReadScheduleCsv(input, table, LoadMode::Merge, 1, clock);
  if (table.Count() > kMaxSchedules) std::abort();
  ReadScheduleCsv(input, table, LoadMode::Update, 1, clock);
  if (table.Count() > kMaxSchedules) std::abort();
  ReadScheduleCsv(input, table, LoadMode::Replace, 1, clock);

  if (!replaced.Succeeded() || StartsWithByteOrderMark(bytes)) return 0;
  ScheduleTable first(clock);
  ReadScheduleCsv(input, first, LoadMode::Replace);
  if (!WriteScheduleCsv(first, output, store, RecordOrder::TableOrder).Ok()) std::abort();
  ScheduleTable back(clock);
  if (!ReadScheduleCsv(output, back, LoadMode::Replace).Succeeded() || back.Count() != first.Count()) std::abort();
  for (int k = 0; k < first.Count(); ++k) {
    if (!SameAppointment(first.Record(k), back.Record(k))) std::abort();
  }
  return 0;
}
