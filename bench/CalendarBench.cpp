// SPDX-License-Identifier: GPL-3.0-or-later
// Calendars as schedule sources: 1000 appointments with a 2 KB body each, read from iCalendar and
// written back; and a calendar of weekly meetings kept for ten years, expanded into the window.
#include <benchmark/benchmark.h>

#include <string>

#include "calendar/ICalendarReader.h"
#include "calendar/ICalendarWriter.h"
#include "support/FakeClock.h"

namespace {

using namespace yosmera;

const test::FakeClock kClock(2024, 3, 6, 8, 0);

std::string Body() {
  std::string body;
  while (body.size() < 2048) body += "本日の議題は予算と日程の確認です。\"資料\" を参照: agenda item\n";
  return body;
}

// 1000 appointments over the window, each with an alarm 90 minutes before and a mail recipient.
ScheduleTable FullTable() {
  ScheduleTable table(kClock);
  const std::string body = Body();
  const ScheduleWindow window = MakeScheduleWindow(table.Calendar(), kClock.Now(), 62);
  for (int k = 0; k < kMaxSchedules; ++k) {
    ScheduleRecord record;
    const MinuteStamp stamp = window.first + (k * 97) % (window.end - window.first);
    CalendarDate date;
    FromDayNumber(table.Calendar(), stamp / kMinutesPerDay, date);
    record.Start = LocalTime{0, stamp % 60, stamp % kMinutesPerDay / 60, date.day, date.month - 1, date.year - 1900, 0};
    record.Start.weekday = WeekdayOf(table.Calendar(), stamp / kMinutesPerDay);
    record.StartStamp = stamp;
    record.EndHour = (record.Start.hour + 1) % 24;
    record.EndMinute = 0;
    record.Subject = "打合せ " + std::to_string(k);
    record.Body = body;
    record.Methods = 1 | 16;
    record.LeadMinutes = 90;
    record.Options = OptIndividual;
    record.To = "someone@example.jp";
    table.Append(record);
  }
  return table;
}

ICalendarReadOptions Options(const ScheduleTable& table) {
  ICalendarReadOptions options;
  options.window = MakeScheduleWindow(table.Calendar(), kClock.Now(), 62);
  return options;
}

void BM_WriteICalendar(benchmark::State& state) {
  const ScheduleTable table = FullTable();
  for (auto _ : state) benchmark::DoNotOptimize(WriteICalendarText(table, kClock.Now()));
}
BENCHMARK(BM_WriteICalendar)->Unit(benchmark::kMillisecond);

void BM_ReadICalendar(benchmark::State& state) {
  const ScheduleTable table = FullTable();
  const std::string text = WriteICalendarText(table, kClock.Now()).value();
  for (auto _ : state) benchmark::DoNotOptimize(ReadICalendarRecords(text, table.Calendar(), Options(table)));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadICalendar)->Unit(benchmark::kMillisecond);

// state.range(0) weekly meetings, each since 2014 and with an alarm: 10 years of instances to
// pass over for every one, of which ten weeks fall in the window.
void BM_ExpandWeeklyMeetings(benchmark::State& state) {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n";
  for (int k = 0; k < state.range(0); ++k) {
    text += "BEGIN:VEVENT\r\nUID:meeting-" + std::to_string(k) +
            "\r\nDTSTAMP:20140101T000000Z\r\nDTSTART;TZID=Asia/Tokyo:20140106T" + std::to_string(10 + k % 8) +
            "0000\r\nDURATION:PT1H\r\nRRULE:FREQ=WEEKLY;BYDAY=" + (k % 2 == 0 ? "MO" : "TH") + "\r\nSUMMARY:Meeting " +
            std::to_string(k) +
            "\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\nEND:VEVENT\r\n";
  }
  text += "END:VCALENDAR\r\n";
  const ScheduleTable table(kClock);
  std::size_t records = 0;
  for (auto _ : state) records = ReadICalendarRecords(text, table.Calendar(), Options(table)).records.size();
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ExpandWeeklyMeetings)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
