// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/PeriodListing.h"

#include "common/FormatText.h"
#include "common/Utf16Text.h"
#include "schedule/ScheduleRecord.h"

namespace yosmera {
namespace {

// The days a period covers, both ends included, with the label its title starts with.
struct PeriodDays {
  DayNumber first;
  DayNumber last;
  const char* label;
  bool week;  // the title shows the first and the last day
};

// The week starts at baseDay minus the weekday, so weekday 0 is Sunday. For example, a Wednesday
// (weekday 3) gives sunday = baseDay - 3, and ThisWeek runs from sunday to sunday + 6.
PeriodDays DaysOf(Period period, DayNumber baseDay, int baseWeekday) {
  const DayNumber sunday = baseDay - baseWeekday;
  switch (period) {
    case Period::ThisWeek: return {sunday, sunday + 6, "今週の予定", true};
    case Period::NextWeek: return {sunday + 7, sunday + 13, "次週の予定", true};
    case Period::Yesterday: return {baseDay - 1, baseDay - 1, "昨日の予定", false};
    case Period::Today: return {baseDay, baseDay, "今日の予定", false};
    case Period::Tomorrow: return {baseDay + 1, baseDay + 1, "明日の予定", false};
    // DayAfterTomorrow leaves the switch and takes the return below. So does any value outside the
    // enumerators, which keeps every Period value mapped to a range.
    case Period::DayAfterTomorrow: break;
  }
  return {baseDay + 2, baseDay + 2, "明後日の予定", false};
}

// Dates outside 1900..2099 cannot be converted; their fields stay 0.
CalendarDate DateOf(const Calendar& calendar, DayNumber day) {
  CalendarDate date;
  FromDayNumber(calendar, day, date);
  return date;
}

// A single day shows one date and a week shows its first and last day. A day outside the
// convertible range prints as 0000/00/00.
std::string PeriodTitleFor(const Calendar& calendar, const PeriodDays& days) {
  const CalendarDate first = DateOf(calendar, days.first);
  if (!days.week) {
    return FormatText(kSubjectCapacity, "%s(%04d/%02d/%02d)", days.label, first.year, first.month, first.day);
  }
  const CalendarDate last = DateOf(calendar, days.last);
  return FormatText(kSubjectCapacity, "%s(%04d/%02d/%02d-%04d/%02d/%02d)", days.label, first.year, first.month,
                    first.day, last.year, last.month, last.day);
}

// Start.month counts from 0, so 1 is added; weekday indexes kWeekdayNames directly.
std::string ListingLine(const ScheduleRecord& record) {
  const LocalTime& start = record.Start;
  return FormatText(kBodyCapacity, "%02d/%02d(%s) %02d:%02d-%s %s", start.month + 1, start.monthDay,
                    kWeekdayNames[static_cast<std::size_t>(start.weekday)], start.hour, start.minute,
                    EndTimeText(record).c_str(), record.Subject.c_str());
}

}  // namespace

PeriodListing BuildPeriodListing(const ScheduleTable& table, const LocalTime& base, Period period) {
  const PeriodDays days = DaysOf(period, ToDayNumber(table.Calendar(), base), base.weekday);
  PeriodListing listing = ListDayRange(table, days.first, days.last);
  listing.PeriodTitle = PeriodTitleFor(table.Calendar(), days);
  return listing;
}

PeriodListing ListDayRange(const ScheduleTable& table, DayNumber first, DayNumber last) {
  PeriodListing listing;
  std::string text;
  for (const int index : OrderByStart(table)) {
    const ScheduleRecord& record = table.Record(index);
    if ((record.Options & OptDeleted) != 0) continue;
    // Records are compared by whole day, so the time of day never moves a record in or out of the
    // range.
    const DayNumber day = ToDayNumber(table.Calendar(), record.Start);
    if (day < first || day > last) continue;
    listing.ListedIndex.push_back(index);
    // The separator goes only between lines, so the text has no newline after the last line.
    if (!text.empty()) text += '\n';
    text += ListingLine(record);
  }
  // The cut comes after joining, so a long listing can end partway through a line.
  listing.ListingText = CutToCapacity(text, kBodyCapacity);
  return listing;
}

}  // namespace yosmera
