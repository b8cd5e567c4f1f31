// SPDX-License-Identifier: GPL-3.0-or-later
// Calendars written by python3-icalendar (tests/fixtures/calendar/make_fixtures.py), each read as
// the records of the schedule file lines that say the same, and the log lines the reading writes.
#include <gtest/gtest.h>

#include "CalendarTestSupport.h"
#include "calendar/ICalendarReader.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

struct FixtureCase {
  const char* fixture;
  std::vector<std::string> csvLines;  // in order of start
  std::vector<std::string> logLines;
};

void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.fixture; }

const FixtureCase kCases[] = {
    {"weekly_exception_override",
     {
         // The first instance (02/26) is before the week; 03/11 is excluded; 03/14 is an RDATE;
         // 03/18 is moved to 03/19 by its override, which brings its own subject and times.
         "2024/03/04,10:00,11:00,\"週次定例\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/03/14,10:00,11:00,\"週次定例\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/03/19,15:00,16:00,\"週次定例（火曜に変更）\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/03/25,10:00,11:00,\"週次定例\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/04/01,10:00,11:00,\"週次定例\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/04/08,10:00,11:00,\"週次定例\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/04/15,10:00,11:00,\"週次定例\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/04/22,10:00,11:00,\"週次定例\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/04/29,10:00,11:00,\"週次定例\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
     },
     {}},
    {"all_day",
     {
         "2024/03/20,00:00,,\"出張\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/04/01,00:00,,\"誕生日\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",  // yearly since 1990
     },
     {}},
    {"time_zones",
     {
         "2024/03/07,10:30,,\"UTC\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/03/07,18:00,18:45,\"Floating\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         // New York's 09:00 is 23:00 in Tokyo until daylight saving starts there on 03/10, then 22:00.
         "2024/03/08,23:00,00:00,\"New York call\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/03/15,22:00,23:00,\"New York call\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/03/22,22:00,23:00,\"New York call\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         // Berlin's noon, without a VTIMEZONE, either side of its change on 03/31.
         "2024/03/30,20:00,,\"Berlin CET\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/03/31,19:00,,\"Berlin CEST\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
     },
     {}},
    {"window_edges",
     {
         "2024/03/03,00:00,,\"Sunday first\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/05/07,23:59,,\"Last day\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
     },
     {}},
    {"alarms",
     {
         // At the start, 30 minutes, 1 day and 3 days before.
         "2024/03/12,14:00,15:00,\"Four alarms\",\"\",1,0,1,1,1,3,0.50,,,00,,,,",
         // An e-mail alarm names the recipients: only they, and only the record's reminders.
         "2024/03/13,09:30,,\"Mail alarm\",\"\",0,0,0,0,1,0,1.50,,,01,"
         "taro@example.jp;Hanako Yamada <hanako@example.jp>,,,",
         // Roles: CHAIR to To, OPT-PARTICIPANT to Cc, NON-PARTICIPANT to Bcc; each address once.
         "2024/03/13,11:00,,\"Roles\",\"\",1,0,0,1,0,2,0.00,,,01,chair@example.jp,optional@example.jp,"
         "\"\"\"Suzuki, Ichiro\"\" <informed@example.jp>\",",
     },
     {}},
    {"cancelled",
     {
         "2024/03/04,09:00,09:15,\"朝会\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/03/05,09:00,09:15,\"朝会\",\"\",0,0,0,0,0,0,0.00,,,02,,,,",  // a cancelled instance
         "2024/03/06,09:00,09:15,\"朝会\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/03/08,13:00,14:00,\"中止\",\"\",0,0,0,0,0,0,0.00,,,02,,,,",
     },
     {}},
    {"unmappable_alarms",
     {
         "2024/03/15,10:00,12:00,\"After the end\",\"\",0,0,0,0,1,0,0.25,,,00,,,,",
         "2024/03/16,10:00,,\"Odd alarms\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/03/17,10:00,,\"Odd alarms\",\"\",0,0,0,0,0,0,0.00,,,00,,,,",
     },
     // One line for each event, however many of its alarms and instances.
     {
         "通知に出来ないアラームを省きました 2024/03/15 10:00 After the end",
         "通知に出来ないアラームを省きました 2024/03/16 10:00 Odd alarms",
     }},
    {"location_body",
     {
         "2024/03/07,15:00,16:00,\"打合せ\",\"場所：会議室A\n議題:\n1. 予算, \"\"見直し\"\"\n2. "
         "日程\",0,0,0,0,0,0,0.00,,,00,,,,",
         "2024/03/09,08:00,,\"現地集合\",\"場所：東京駅\",0,0,0,0,0,0,0.00,,,00,,,,",
     },
     {}},
};

class ICalendarFixtureTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(ICalendarFixtureTest, ReadsAsTheEquivalentScheduleLines) {
  const FixtureCase& c = GetParam();
  const test::CalendarWeek week;
  const ICalendarRecords read = ReadICalendarFile(test::FixturePath(std::string("calendar/") + c.fixture + ".ics"),
                                                  week.calendar, week.Options());
  ASSERT_FALSE(read.failure) << *read.failure;
  test::ExpectSameRecords(read.records, test::CsvRecords(c.csvLines));
  EXPECT_EQ(read.logLines, c.logLines);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ICalendarFixtureTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FixtureCase>& test) {
                           return std::string(test.param.fixture);
                         });

}  // namespace
}  // namespace yosmera
