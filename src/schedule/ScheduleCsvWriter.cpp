// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleCsvWriter.h"

#include <charconv>
#include <numeric>

#include "common/FormatText.h"
#include "common/StoredNames.h"
#include "common/TextFile.h"
#include "common/Utf16Text.h"
#include "schedule/ControlTime.h"

namespace yosmera {
namespace {

constexpr std::size_t kNumbersCapacity = 128;

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

// Addresses go out as they are unless they hold a comma, a quote or a line break, which would
// split or open a column when the file is read back.
std::string AddressColumn(const std::string& text) {
  return text.find_first_of(",\"\n") == std::string::npos ? text : Quoted(text);
}

// "%.2f" of the minutes as hours, the minute count taken as an unsigned 32-bit number. Written
// without printf so the program's locale cannot turn the point into a comma.
std::string Hours(std::int32_t leadMinutes) {
  const double hours = static_cast<std::uint32_t>(leadMinutes) / 60.0;
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, hours, std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

void AppendLine(const ScheduleRecord& r, std::string& text) {
  const LocalTime& s = r.Start;
  text += FormatText(kNumbersCapacity, "%04d/%02d/%02d,%02d:%02d", s.year + 1900, s.month + 1, s.monthDay, s.hour,
                     s.minute);
  text += r.EndHour >= 0 && r.EndMinute >= 0 ? FormatText(kNumbersCapacity, ",%02d:%02d", r.EndHour, r.EndMinute)
                                             : std::string(",");
  text += ',';
  text += Quoted(CutToCapacity(r.Subject, kBodyCapacity));
  text += ',';
  text += Quoted(CutToCapacity(r.Body, kBodyCapacity));
  const auto flag = [&r](int bit) { return (r.Methods >> bit) & 1; };
  text += FormatText(kNumbersCapacity, ",%01d,%01d,%01d,%01d,%01d,%d,", flag(0), flag(1), flag(2), flag(3), flag(4),
                     r.LeadDays);
  text += Hours(r.LeadMinutes);
  text += FormatText(kNumbersCapacity, ",,,%02d,", r.Options & ~LoadMark);
  text += AddressColumn(r.To) + "," + AddressColumn(r.Cc) + "," + AddressColumn(r.Bcc) + ",\n";
}

}  // namespace

WriteOutcome WriteScheduleCsv(ScheduleTable& table, const std::string& path, SettingsStore& store, RecordOrder order,
                              FileAccess access) {
  std::vector<int> indices;
  if (order == RecordOrder::ByStart) {
    indices = OrderByStart(table);
  } else {
    indices.resize(static_cast<std::size_t>(table.Count()));
    std::iota(indices.begin(), indices.end(), 0);
  }
  std::string text = kScheduleCsvHeader;
  for (const int index : indices) AppendLine(table.Record(index), text);
  const DiskEncoding encoding = IsUtf8TextFile(path) ? DiskEncoding::Utf8 : DiskEncoding::Cp932OrUtf8;
  if (const WriteOutcome written = WriteTextFile(path, text, access, encoding); !written.Ok()) return written;
  MarkScheduleSaved(table, store);
  return WriteOutcome::Done();
}

void MarkScheduleSaved(ScheduleTable& table, SettingsStore& store) {
  for (int k = 0; k < table.Count(); ++k) table.RecordToChange(k).Options &= ~LoadMark;
  store.WriteInt(kScheduleControlSection, ini::kScheduleDataSave, 1);
}

}  // namespace yosmera
