// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/QuickDisplay.h"

#include <string_view>

#include "common/UiText.h"
#include "common/Utf16Text.h"
#include "schedule/PeriodListing.h"
#include "schedule/ScheduleRecord.h"
#include "views/FormatLine.h"

namespace yosmera {
namespace {

// Each listing line, its line feed included, fits into a buffer of this many units.
constexpr std::size_t kLineCapacity = 288;
// "MM/DD(曜) " in front of the start time.
constexpr std::size_t kDatePartUnits = 9;
// The event log's "MM/DD " in front of its time.
constexpr std::size_t kLogDateUnits = 6;

// Written under every title, its line feed included.
constexpr std::string_view kHeaderRule = "-----------------------------------------\n";

// Month is counted from 0, hence the +1, and weekday indexes kWeekdayNames directly. FormatLine
// cuts a long subject so that the line and its line feed fit kLineCapacity units.
std::string ListingLine(const ScheduleRecord& record) {
  const LocalTime& s = record.Start;
  return FormatLine(kLineCapacity, "%02d/%02d(%s) %02d:%02d-%s %s", s.month + 1, s.monthDay,
                    kWeekdayNames[static_cast<std::size_t>(s.weekday)], s.hour, s.minute, EndTimeText(record).c_str(),
                    record.Subject.c_str());
}

std::string Header(std::string_view title) {
  std::string header(title);
  header += '\n';
  header += kHeaderRule;
  return header;
}

// One line per index in ListedIndex, in the order BuildPeriodListing gives.
std::string PeriodBlock(const ScheduleTable& table, const LocalTime& now, Period period) {
  const PeriodListing listing = BuildPeriodListing(table, now, period);
  std::string text = Header(listing.PeriodTitle);
  for (const int index : listing.ListedIndex) text += ListingLine(table.Record(index));
  return text;
}

std::string TodayList(const ScheduleTable& table, const LocalTime& now) {
  const PeriodListing listing = BuildPeriodListing(table, now, Period::Today);
  std::string text = Header(listing.PeriodTitle);
  for (const int index : listing.ListedIndex) {
    const std::string line = ListingLine(table.Record(index));
    // PrefixBytesForUnits turns the 9 units of the date part into a byte offset. The line then
    // starts at the start time: "03/14(金) 09:00-10:00 会議\n" is appended as "09:00-10:00 会議\n".
    text.append(line, PrefixBytesForUnits(line, kDatePartUnits));
  }
  return text;
}

// The table is in start order, so the month's appointments follow each other: the list ends at the
// first appointment after them.
std::string MonthList(const ScheduleTable& table, const LocalTime& now) {
  std::string text = Header(UiText("今月の予定"));
  bool inMonth = false;
  // OrderByStart covers every record, deleted ones too.
  for (const int index : OrderByStart(table)) {
    const ScheduleRecord& record = table.Record(index);
    // Both year and month are compared, so the same month of another year does not match.
    const bool matches = record.Start.year == now.year && record.Start.month == now.month;
    if (!matches) {
      if (inMonth) break;
      continue;
    }
    inMonth = true;
    text += ListingLine(record);
  }
  return text;
}

std::string AllList(const ScheduleTable& table) {
  std::string text = Header(UiText("全ての予定"));
  for (const int index : OrderByStart(table)) text += ListingLine(table.Record(index));
  return text;
}

}  // namespace

// The cast accepts any int32. A value outside 0..4 matches no case and reaches the empty return
// below.
std::string BuildQuickDisplayText(const ScheduleTable& table, std::int32_t quickDispSchedule, const LocalTime& now) {
  switch (static_cast<QuickSpan>(quickDispSchedule)) {
    case QuickSpan::Today: return TodayList(table, now);
    case QuickSpan::ThisWeek: return PeriodBlock(table, now, Period::ThisWeek);
    case QuickSpan::ThisAndNextWeek:
      // Each block ends in a line feed, from its rule or its last line, so this "\n" adds exactly
      // one empty line between the two blocks.
      return PeriodBlock(table, now, Period::ThisWeek) + "\n" + PeriodBlock(table, now, Period::NextWeek);
    case QuickSpan::ThisMonth: return MonthList(table, now);
    case QuickSpan::All: return AllList(table);
  }
  return {};
}

std::string QuickStatusText(const std::string& logLine) {
  // Skips the first 6 UTF-16 units, "MM/DD ", converted to a byte offset, so the status starts at
  // the time.
  return logLine.substr(PrefixBytesForUnits(logLine, kLogDateUnits));
}

}  // namespace yosmera
