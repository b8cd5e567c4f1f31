// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ScheduleReport.h"

#include <cstdint>

#include "common/FormatText.h"
#include "common/UiText.h"
#include "common/Utf16Text.h"
#include "schedule/DueSearch.h"
#include "schedule/ScheduleRecord.h"
#include "views/FormatLine.h"

namespace yosmera {
namespace {

// Every piece of the report is formatted into a buffer of this many units.
constexpr std::size_t kPieceCapacity = kBodyCapacity;

// Holds no line feed: BlockHead follows it with one in its format, and BuildReport appends one
// itself.
constexpr const char* kRule =
    "------------------------------------------------------------------------------------------";

// weekday is used as an index into kWeekdayNames unchecked, so it must lie within that table.
const char* WeekdayName(const LocalTime& time) { return kWeekdayNames[static_cast<std::size_t>(time.weekday)]; }

// Continuation lines of the subject and body keep the block's indent of one full-width space.
std::string Indented(const std::string& text) {
  std::string indented;
  for (const char c : text) {
    indented += c;
    if (c == '\n') indented += UiText("　");
  }
  return indented;
}

std::string SummaryLine(int number, const ScheduleRecord& record) {
  const LocalTime& s = record.Start;
  // Year is counted from 1900 and month from 0, as in struct tm. %04d pads the number, so 1
  // becomes "0001".
  return FormatLine(kPieceCapacity, UiText("　%04d %04d/%02d/%02d(%s) %02d:%02d-%s %s"), number, s.year + 1900,
                    s.month + 1, s.monthDay, WeekdayName(s), s.hour, s.minute, EndTimeText(record).c_str(),
                    record.Subject.c_str());
}

std::string BlockHead(int number, const ScheduleRecord& record) {
  const LocalTime& s = record.Start;
  // The leading "\n" puts an empty line before every block, the first one included.
  return FormatLine(kPieceCapacity,
                    UiText("\n■%04d■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■■\n"
                           "○予定日時\n"
                           "　予定日付：%04d/%02d/%02d\n"
                           "　開始時刻：%02d:%02d\n"
                           "　終了時刻：%s\n"
                           "%s\n"
                           "○件名\n"
                           "　%s\n"
                           "○本文\n"
                           "　%s"),
                    number, s.year + 1900, s.month + 1, s.monthDay, s.hour, s.minute, EndTimeText(record).c_str(),
                    kRule, Indented(record.Subject).c_str(), Indented(record.Body).c_str());
}

// Only the appointment's own reminders; those the settings switch on for all are not shown.
std::string ReminderLines(const ScheduleRecord& record) {
  // Methods is a bit set, and a kind counts as on when its bit is set.
  const auto has = [&record](NoticeKind kind) { return (record.Methods & kind) != 0; };
  std::string text = UiText("○通知方法\n");
  text += has(JustTime) ? UiText("　予定日時　：有り、　") : UiText("　予定日時　：無し、　");
  text += has(SchDay) ? UiText("予定日：有り、　") : UiText("予定日：無し、　");
  text += has(DayBefore) ? UiText("１日前：有り、\n") : UiText("１日前：無し、\n");
  if (has(RecordSetDay)) {
    // FormatText adds no line feed, so the 指定時間前 part continues on the same line.
    text += FormatText(kPieceCapacity, UiText("　指定日数前：有り(%02d日)、　　　　"), record.LeadDays);
  } else {
    text += UiText("　指定日数前：無し、　　　　　　　");
  }
  if (has(RecordSetTime)) {
    // Hours and truncated tenths, divided unsigned, so a negative lead time shows as it always has.
    const auto lead = static_cast<std::uint32_t>(record.LeadMinutes);
    // For 90 minutes this gives 90/60 = 1 and 30*10/60 = 5, so "1.5時間". For 100 minutes it gives 1
    // and 40*10/60 = 6, so "1.6時間", truncated rather than rounded.
    text += FormatLine(kPieceCapacity, UiText("指定時間前：有り(%u.%u時間)"), lead / 60, lead % 60 * 10 / 60);
  } else {
    text += UiText("指定時間前：無し\n");
  }
  return text;
}

std::string AddressBlock(const ScheduleRecord& record) {
  return FormatLine(kPieceCapacity,
                    UiText("%s\n"
                           "○スケジュール通知先メールアドレス\n"
                           "　To ：%s\n"
                           "　Cc ：%s\n"
                           "　Bcc：%s"),
                    kRule, record.To.c_str(), record.Cc.c_str(), record.Bcc.c_str());
}

}  // namespace

// Both loops walk the same ListedIndex, and each restarts numbering at 1. Summary line N and
// detail block N therefore name the same appointment.
std::string BuildReport(const ScheduleTable& table, const LocalTime& now, Period period) {
  const PeriodListing listing = BuildPeriodListing(table, now, period);
  std::string text = FormatLine(kPieceCapacity, "%s", listing.PeriodTitle.c_str());
  int number = 0;
  for (const int index : listing.ListedIndex) text += SummaryLine(++number, table.Record(index));
  number = 0;
  for (const int index : listing.ListedIndex) {
    const ScheduleRecord& record = table.Record(index);
    text += BlockHead(++number, record);
    // Separates the subject and body from the reminders. ReminderLines ends in a line feed, and
    // AddressBlock ends in one through FormatLine.
    text += kRule;
    text += '\n';
    text += ReminderLines(record);
    text += AddressBlock(record);
  }
  return text;
}

}  // namespace yosmera
