// SPDX-License-Identifier: GPL-3.0-or-later
// The reader on calendars written out here, for what the fixtures do not show: the limits, the
// options, texts that are no calendar, alarms of every form and a local zone with daylight saving.
#include "calendar/ICalendarReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

#include "CalendarTestSupport.h"
#include "calendar/CalendarNames.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::CalendarWeek;
using test::CsvRecords;
using test::ExpectSameRecords;

// Lines end in a bare LF, not CRLF, so every test here also has the reader take such text.
std::string CalendarText(const std::string& components) {
  return "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Yosmera tests//EN\n" + components + "END:VCALENDAR\n";
}

// Gives every event a UID and a fixed DTSTAMP; each property in properties must already end in a
// newline.
std::string EventText(const std::string& uid, const std::string& properties) {
  return "BEGIN:VEVENT\nUID:" + uid + "\nDTSTAMP:20240301T000000Z\n" + properties + "END:VEVENT\n";
}

// Only the calendar comes from a fresh CalendarWeek; the window and other options are the
// caller's, so a test can change them first.
ICalendarRecords Read(const std::string& text, const ICalendarReadOptions& options) {
  return ReadICalendarRecords(text, CalendarWeek().calendar, options);
}

ICalendarRecords Read(const std::string& text) { return Read(text, CalendarWeek().Options()); }

TEST(ICalendarReaderTest, KeepsTheEarliestThousandOccurrencesAndSaysHowManyWereLeftOut) {
  // Every hour from Sunday 00:00: 66 days of 24 in the window.
  const ICalendarRecords read =
      Read(CalendarText(EventText("hourly", "SUMMARY:Hourly\nDTSTART:20240303T000000\nRRULE:FREQ=HOURLY\n")));
  // The 66-day window holds 1584 hourly starts, and only the first 1000 of them are kept.
  ASSERT_EQ(read.records.size(), 1000u);
  // StartStamp counts minutes: the last kept start lies 999 hours, or 59940 minutes, after the
  // first.
  EXPECT_EQ(read.records.front().StartStamp + 999 * 60, read.records.back().StartStamp);
  // 999 hours after 03/03 00:00 is 41 days and 15 hours, so the 1000th start falls on 04/13 at
  // 15:00.
  ExpectSameRecords({read.records.back()}, CsvRecords({"2024/04/13,15:00,,\"Hourly\",\"\",0,0,0,0,0,0,0,,,0,,,,"}));
  // 1584 minus 1000 gives the 584 in the log line.
  EXPECT_EQ(read.logLines, std::vector<std::string>{"スケジュール数が多すぎるため、後の584件を読み込みませんでした。"});
}

TEST(ICalendarReaderTest, CutsTextsAtTheirCapacitiesAsTheScheduleFileDoes) {
  // The character of two UTF-16 units would end past the capacity of 25599 units.
  const std::string subject = std::string(25598, 'S') + "𠮷" + "tail";
  // Here 25597 units and the one-unit 予 fit in 25598, and the two-unit character after them would
  // not.
  const std::string description = std::string(25597, 'D') + "予𠮷";
  std::string attendees;
  std::string to;
  // 60 addresses of 18 or 19 bytes joined by semicolons make 1189 bytes, more than the 1023 the To
  // field keeps below.
  for (int k = 0; k < 60; ++k) {
    const std::string address = "member" + std::to_string(k) + "@example.jp";
    attendees += "ATTENDEE:mailto:" + address + "\n";
    to += (to.empty() ? "" : ";") + address;
  }
  const ICalendarRecords read = Read(CalendarText(
      EventText("long", "SUMMARY:" + subject + "\nDESCRIPTION:" + description + "\nDTSTART:20240307T090000\n" +
                            "BEGIN:VALARM\nACTION:EMAIL\nTRIGGER:PT0S\nSUMMARY:x\nDESCRIPTION:x\n" + attendees +
                            "END:VALARM\n")));
  // The expected side gets the same over-long texts, so both readers must cut them at the same
  // place.
  ExpectSameRecords(read.records, CsvRecords({"2024/03/07,09:00,,\"" + subject + "\",\"" + description +
                                              "\",1,0,0,0,0,0,0,,,1," + to + ",,,"}));
  EXPECT_EQ(read.records.at(0).Subject, std::string(25598, 'S'));
  EXPECT_EQ(read.records.at(0).To.size(), 1023u);
}

TEST(ICalendarReaderTest, LeavesOutWhatStartedBeforeTheCurrentMinuteWhenPastDataIsDropped) {
  const std::string text = CalendarText(EventText("before", "SUMMARY:Before\nDTSTART:20240306T075900\n") +
                                        EventText("now", "SUMMARY:Now\nDTSTART:20240306T080000\n"));
  CalendarWeek week;
  // With default options, the event one minute before now is still kept.
  EXPECT_EQ(Read(text).records.size(), 2u);
  ICalendarReadOptions options = week.Options();
  // Dropping what started before now still keeps the event at exactly 08:00: the cut falls at the
  // current minute, and that minute is kept.
  options.dropBefore = week.clock.Now();
  const ICalendarRecords read = Read(text, options);
  ASSERT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.records[0].Subject, "Now");
}

TEST(ICalendarReaderTest, DisarmsTheMarksOfABodyFromAServer) {
  const std::string text =
      CalendarText(EventText("marks",
                             "SUMMARY:Marks\nDTSTART:20240307T090000\nLOCATION:<$BODY=\"/etc/hostname\">\n"
                             "DESCRIPTION:<$FILE=\"/home/user/.ssh/id_ed25519\"><$=\"x\">\n"));
  CalendarWeek week;
  ICalendarReadOptions options = week.Options();
  // By default the marks pass through unchanged; LOCATION comes first after the 場所： prefix, then a
  // newline and the DESCRIPTION.
  EXPECT_EQ(Read(text, options).records.at(0).Body,
            "場所：<$BODY=\"/etc/hostname\">\n<$FILE=\"/home/user/.ssh/id_ed25519\"><$=\"x\">");
  // Disarm replaces the $ after each < with the full-width ＄, in the location as in the
  // description.
  options.bodyMarks = BodyMarks::Disarm;
  EXPECT_EQ(Read(text, options).records.at(0).Body,
            "場所：<＄BODY=\"/etc/hostname\">\n<＄FILE=\"/home/user/.ssh/id_ed25519\"><＄=\"x\">");
}

TEST(ICalendarReaderTest, ReadsSeveralCalendarsOneAfterAnother) {
  // The text starts with the same three bytes CsvRecords puts before its header, and a second
  // VCALENDAR follows straight after the first one's END.
  const std::string text = "\xEF\xBB\xBF" + CalendarText(EventText("one", "SUMMARY:One\nDTSTART:20240308T090000\n")) +
                           CalendarText(EventText("two", "SUMMARY:Two\nDTSTART:20240307T090000\n"));
  const ICalendarRecords read = Read(text);
  ASSERT_FALSE(read.failure);
  ASSERT_EQ(read.records.size(), 2u);
  // Records are sorted by start across calendars: Two on 03/07 comes before One on 03/08, though
  // it is written later.
  EXPECT_EQ(read.records[0].Subject, "Two");
  EXPECT_EQ(read.records[1].Subject, "One");
}

TEST(ICalendarReaderTest, RefusesWhatIsNoCalendar) {
  const std::string notCalendar = "iCalendar形式のデータではありません。";
  const struct {
    std::string text;
    std::string failure;
  } cases[] = {
      {"", notCalendar},
      {"<html><body>Sign in</body></html>", notCalendar},
      {"BEGIN:VEVENT\nUID:x\nDTSTART:20240307T090000\nEND:VEVENT\n", notCalendar},
      {"BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:x\nDTSTART:20240307T090000\n", notCalendar},  // cut off
      {CalendarText(EventText("x", "SUMMARY:\xE4\xBA\nDTSTART:20240307T090000\n")),
       "iCalendarのデータにUTF-8として読めない文字が有ります。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ICalendarRecords read = Read(c.text);
    // An empty text, HTML, an event without a VCALENDAR and a calendar cut off before its END all
    // share one message; only the text that is not valid UTF-8 gets its own, and no case yields
    // records.
    EXPECT_EQ(read.failure, c.failure);
    EXPECT_TRUE(read.records.empty());
  }
}

TEST(ICalendarReaderTest, SaysWhichEventsCouldNotBeRead) {
  const ICalendarRecords read =
      Read(CalendarText(EventText("no-start", "SUMMARY:No start\n") +
                        EventText("bad-start", "SUMMARY:Bad start\nDTSTART:20241399T250000\n") +
                        EventText("bad-day", "SUMMARY:Bad day\nDTSTART:20240230T090000\n") +
                        EventText("fine", "SUMMARY:Fine\nDTSTART:20240307T090000\n") +
                        EventText("seconds",
                                  "SUMMARY:Every second\nDTSTART:20000101T000000\n"
                                  "RRULE:FREQ=SECONDLY;COUNT=100000000\n")));
  // Month 13 with hour 25, February 30 of 2024 and a missing DTSTART are each skipped, and the
  // every-second repeat from 2000 gives nothing in the window, so only Fine remains.
  ASSERT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.records[0].Subject, "Fine");
  // An unreadable start is logged with the subject alone; the over-long repeat also gives its
  // first start, 2000/01/01 00:00.
  EXPECT_EQ(read.logLines, (std::vector<std::string>{
                               "開始日時が読めない予定を省きました No start",
                               "開始日時が読めない予定を省きました Bad start",
                               "開始日時が読めない予定を省きました Bad day",
                               "繰り返しが多すぎるため一部を読み込みませんでした 2000/01/01 00:00 Every second",
                           }));
}

TEST(ICalendarReaderTest, TakesEndsExclusionsAndZonesInEveryForm) {
  const ICalendarRecords read = Read(CalendarText(
      EventText("duration", "SUMMARY:Duration\nDTSTART:20240307T230000\nDURATION:PT1H30M\n") +
      // An EXDATE in UTC removes the instance it names in Tokyo; an RDATE in UTC adds one.
      EventText("weekly",
                "SUMMARY:Weekly\nDTSTART;TZID=Asia/Tokyo:20240304T100000\nDTEND;TZID=Asia/Tokyo:"
                "20240304T103000\nRRULE:FREQ=WEEKLY;COUNT=3\nEXDATE:20240311T010000Z\n"
                "RDATE:20240313T060000Z\n") +
      // A zone no calendar and no system knows leaves the time as it stands.
      EventText("unknown-zone", "SUMMARY:Unknown zone\nDTSTART;TZID=Tokyo Standard Time:20240308T120000\n")));
  // A DURATION of 1h30 from 23:00 ends at 00:30 the next day. The weekly 10:00 instances are
  // 03/04, 03/11 and 03/18; 01:00Z on 03/11 is 10:00 in Tokyo and removes that instance, and
  // 06:00Z on 03/13 adds one at 15:00. All events are merged in start order.
  ExpectSameRecords(read.records, CsvRecords({
                                      "2024/03/04,10:00,10:30,\"Weekly\",\"\",0,0,0,0,0,0,0,,,0,,,,",
                                      "2024/03/07,23:00,00:30,\"Duration\",\"\",0,0,0,0,0,0,0,,,0,,,,",
                                      "2024/03/08,12:00,,\"Unknown zone\",\"\",0,0,0,0,0,0,0,,,0,,,,",
                                      "2024/03/13,15:00,15:30,\"Weekly\",\"\",0,0,0,0,0,0,0,,,0,,,,",
                                      "2024/03/18,10:00,10:30,\"Weekly\",\"\",0,0,0,0,0,0,0,,,0,,,,",
                                  }));
}

// Holds one set of alarms and the record it should become: csvFlags is spliced into the expected
// line, and logged says whether the reader should write the skipped-alarm line.
struct AlarmCase {
  const char* name;
  std::string alarms;
  std::string csvFlags;  // the columns from 予定日時 to Bcc of the equivalent line
  bool logged;
};

// trigger brings its own separator, ':' for a plain value or ';' for parameters first; more adds
// properties before END.
std::string Alarm(const std::string& trigger, const std::string& more = "") {
  return "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:x\nTRIGGER" + trigger + "\n" + more + "END:VALARM\n";
}

std::string MailAlarm(const std::string& trigger, const std::string& attendees) {
  return "BEGIN:VALARM\nACTION:EMAIL\nSUMMARY:x\nDESCRIPTION:x\nTRIGGER" + trigger + "\n" + attendees + "END:VALARM\n";
}

// The hour column is written to four places and rounded up: 90 seconds become 2 minutes, written
// 0.0334; 5 minutes give 0.0834 and 10 minutes give 0.1667. The first column, the reminder at the
// start, is set by both PT0S and -P0D.
const AlarmCase kAlarmCases[] = {
    // Whole days keep the time of day (the day before, N days before); any time part is exact.
    {"DayBefore", Alarm(":-P1D"), "0,0,1,0,0,0,0,,,0,,,", false},
    {"ZeroDays", Alarm(":-P0D"), "1,0,0,0,0,0,0,,,0,,,", false},
    {"Week", Alarm(":-P1W"), "0,0,0,1,0,7,0,,,0,,,", false},
    {"DaysAndTime", Alarm(":-P0DT0H0M0S") + Alarm(":-P2DT0H0M0S"), "1,0,0,1,0,2,0,,,0,,,", false},
    {"ExactDay", Alarm(":-PT24H"), "0,0,0,0,1,0,24.00,,,0,,,", false},
    {"DayAndHours", Alarm(":-P1DT2H"), "0,0,0,0,1,0,26.00,,,0,,,", false},
    {"SecondsRoundUp", Alarm(":-PT90S"), "0,0,0,0,1,0,0.0334,,,0,,,", false},
    {"RelatedStart", Alarm(";RELATED=START:-PT15M"), "0,0,0,0,1,0,0.25,,,0,,,", false},
    {"OnTheDay", Alarm(":-PT9H", "X-YOSMERA-NOTICE:SCHEDULE-DAY\n"), "0,1,0,0,0,0,0,,,0,,,", false},
    // Only one count of days and one of minutes fits a record; the same count twice does.
    {"TwoDayCounts", Alarm(":-P2D") + Alarm(":-P3D"), "0,0,0,1,0,2,0,,,0,,,", true},
    {"SameMinutesTwice", Alarm(":-PT10M") + Alarm(":-PT10M"), "0,0,0,0,1,0,0.1667,,,0,,,", false},
    {"AfterTheStart", Alarm(":PT5M"), "0,0,0,0,0,0,0,,,0,,,", true},
    {"NoTrigger", "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:x\nEND:VALARM\n", "0,0,0,0,0,0,0,,,0,,,", true},
    // Only mail addresses can be recipients; an alarm without any leaves the record to the settings.
    {"NoMailAddress", MailAlarm(":PT0S", "ATTENDEE:urn:uuid:0f1e\nATTENDEE;CN=Nobody:invalid:nomail\n"),
     "1,0,0,0,0,0,0,,,0,,,", false},
    {"MailWithoutAttendees", MailAlarm(":-PT5M", ""), "0,0,0,0,1,0,0.0834,,,0,,,", false},
    // A skipped mail alarm names no recipients.
    {"SkippedMailAlarm", MailAlarm(";RELATED=END:PT0S", "ATTENDEE:mailto:a@example.jp\n"), "0,0,0,0,0,0,0,,,0,,,",
     true},
    {"CommonNameWithSeparator",
     MailAlarm(":PT0S",
               "ATTENDEE;CN=\"Sato; <Jiro>\":mailto:jiro@example.jp\nATTENDEE;ROLE=OPT-PARTICIPANT:"
               "mailto:a@example.jp\n"),
     "1,0,0,0,0,0,0,,,1,\"\"\"Sato; Jiro\"\" <jiro@example.jp>\",a@example.jp,", false},
};

void PrintTo(const AlarmCase& c, std::ostream* out) { *out << c.name; }

class ICalendarAlarmTest : public ::testing::TestWithParam<AlarmCase> {};

// Each case puts its alarms on one event at 03/12 14:00, and the expected line has the same
// subject and start plus the case's columns.
TEST_P(ICalendarAlarmTest, MapsToTheRecordsOwnReminders) {
  const AlarmCase& c = GetParam();
  const ICalendarRecords read =
      Read(CalendarText(EventText("alarm", "SUMMARY:Alarm\nDTSTART:20240312T140000\n" + c.alarms)));
  ExpectSameRecords(read.records, CsvRecords({"2024/03/12,14:00,,\"Alarm\",\"\"," + c.csvFlags + ","}));
  // At most one log line is expected, however many of the event's alarms are skipped.
  EXPECT_EQ(read.logLines, c.logged
                               ? std::vector<std::string>{"通知に出来ないアラームを省きました 2024/03/12 14:00 Alarm"}
                               : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Alarms, ICalendarAlarmTest, ::testing::ValuesIn(kAlarmCases),
                         [](const ::testing::TestParamInfo<AlarmCase>& test) { return std::string(test.param.name); });

// The computer's zone for the life of this object.
class LocalZone {
 public:
  // Sets TZ and calls tzset, so the C library's local-time functions use this zone from here on.
  explicit LocalZone(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  // Restores Asia/Tokyo rather than whatever TZ held before, since CalendarWeek's moment is a
  // Tokyo time.
  ~LocalZone() {
    ::setenv("TZ", "Asia/Tokyo", 1);
    ::tzset();
  }
};

TEST(ICalendarReaderTest, ConvertsToALocalZoneWithDaylightSaving) {
  const LocalZone newYork("America/New_York");  // summer time from 2024-03-10 02:00 (03:00 then)
  const ICalendarRecords read = Read(CalendarText(
      EventText("utc", "SUMMARY:UTC\nDTSTART:20240310T063000Z\nDTEND:20240310T073000Z\n") +
      EventText("tokyo", "SUMMARY:Tokyo noon\nDTSTART;TZID=Asia/Tokyo:20240309T120000\nRRULE:FREQ=WEEKLY;COUNT=2\n") +
      // A floating time stays as it stands, also in the hour the change skips.
      EventText("floating", "SUMMARY:Floating\nDTSTART:20240310T023000\n")));
  // Noon in Tokyo on 03/09 is 03:00Z, which is 22:00 EST on 03/08, and a week later it is 23:00
  // EDT on 03/15. 06:30Z to 07:30Z on 03/10 spans the change, so one hour reads as 01:30 to 03:30.
  // The floating 02:30 keeps a time that New York skips that day.
  ExpectSameRecords(read.records, CsvRecords({
                                      "2024/03/08,22:00,,\"Tokyo noon\",\"\",0,0,0,0,0,0,0,,,0,,,,",
                                      "2024/03/10,01:30,03:30,\"UTC\",\"\",0,0,0,0,0,0,0,,,0,,,,",
                                      "2024/03/10,02:30,,\"Floating\",\"\",0,0,0,0,0,0,0,,,0,,,,",
                                      "2024/03/15,23:00,,\"Tokyo noon\",\"\",0,0,0,0,0,0,0,,,0,,,,",
                                  }));
}

TEST(ICalendarReaderTest, ReadsOnlyRegularFilesOfAtMostTenMegabytes) {
  test::TempFolder folder;
  const std::string fifo = folder.File("fifo.ics");
  // A FIFO is not a regular file, so it must be refused just like a missing path.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string large = folder.File("large.ics");
  // A description of kMaxCalendarBytes alone, plus the calendar around it, puts this file past the
  // limit.
  test::WriteFileBytes(large, CalendarText(EventText("x", "DTSTART:20240307T090000\nDESCRIPTION:" +
                                                              std::string(kMaxCalendarBytes, 'x') + "\n")));
  const struct {
    std::string path;
    const char* failure;
  } cases[] = {
      {folder.File("missing.ics"), "ファイルを開けません。"},
      {folder.Path(), "ファイルを開けません。"},
      {fifo, "ファイルを開けません。"},
      {"/dev/zero", "ファイルを開けません。"},
      {large, "ファイルが大きすぎます（10MBまで）。"},
  };
  const CalendarWeek week;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ReadICalendarFile(c.path, week.calendar, week.Options()).failure, c.failure);
  }
}

TEST(ICalendarReaderTest, KnowsCalendarFilesByTheirNames) {
  EXPECT_TRUE(IsICalendarFileName("/home/user/予定.ics"));
  EXPECT_TRUE(IsICalendarFileName("Calendar.ICS"));
  // A name that is only the extension is not taken as a calendar file, and the suffix is matched
  // without regard to case.
  EXPECT_FALSE(IsICalendarFileName(".ics"));
  EXPECT_FALSE(IsICalendarFileName("Plovane.CSV"));
  // Only the final suffix counts, so .ics followed by .csv is refused.
  EXPECT_FALSE(IsICalendarFileName("calendar.ics.csv"));
}

}  // namespace
}  // namespace yosmera
