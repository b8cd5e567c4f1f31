// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar-query for the window, and the calendar objects of multistatus answers as servers
// write them.
#include "calendar/CalDavQuery.h"

#include <gtest/gtest.h>

#include "CalendarTestSupport.h"

namespace yosmera {
namespace {

TEST(CalDavQueryTest, AsksForTheWindowInUtcWithADayOnEachSide) {
  const test::CalendarWeek week;
  const std::string body = CalendarQueryBody(week.calendar, week.Options().window);
  // Sunday 2024-03-03 00:00 and Wednesday 2024-05-08 00:00 in Tokyo, nine hours ahead of UTC.
  EXPECT_NE(body.find("<C:time-range start=\"20240301T150000Z\" end=\"20240508T150000Z\"/>"), std::string::npos)
      << body;
  EXPECT_NE(body.find("<C:comp-filter name=\"VEVENT\">"), std::string::npos);
}

// XML reads a line break in the text as LF; libical takes either.
constexpr const char* kEvent = "BEGIN:VCALENDAR\nVERSION:2.0\nEND:VCALENDAR\n";

TEST(CalDavQueryTest, TakesTheCalendarDataOfEveryResponse) {
  const std::string prefixed =
      "<?xml version=\"1.0\"?>\n<d:multistatus xmlns:d=\"DAV:\" xmlns:cal=\"urn:ietf:params:xml:ns:caldav\">"
      "<d:response><d:href>/a.ics</d:href><d:propstat><d:prop><cal:calendar-data>BEGIN:VCALENDAR&#13;\nSUMMARY:a &amp; "
      "b &lt;c&gt;&#13;\nEND:VCALENDAR&#13;\n</cal:calendar-data></d:prop></d:propstat></d:response>"
      "<d:response><d:href>/b.ics</d:href><d:propstat><d:prop><cal:calendar-data><![CDATA[BEGIN:VCALENDAR\r\n"
      "SUMMARY:<b>\nEND:VCALENDAR\n]]></cal:calendar-data></d:prop></d:propstat></d:response>"
      // A resource without calendar data (as under a 404 propstat) adds nothing.
      "<d:response><d:href>/c.ics</d:href><d:propstat><d:prop><cal:calendar-data/></d:prop></d:propstat>"
      "</d:response></d:multistatus>";
  EXPECT_EQ(CalendarObjectsOf(prefixed),
            "BEGIN:VCALENDAR\r\nSUMMARY:a & b <c>\r\nEND:VCALENDAR\r\n\r\n"
            "BEGIN:VCALENDAR\nSUMMARY:<b>\nEND:VCALENDAR\n\r\n");

  const std::string defaultNamespaces = std::string("<multistatus xmlns=\"DAV:\"><response><propstat><prop>") +
                                        "<calendar-data xmlns=\"urn:ietf:params:xml:ns:caldav\">" + kEvent +
                                        "</calendar-data></prop></propstat></response></multistatus>";
  EXPECT_EQ(CalendarObjectsOf(defaultNamespaces), std::string(kEvent) + "\r\n");
}

TEST(CalDavQueryTest, AnAnswerWithoutEventsIsAnEmptyCalendar) {
  const std::optional<std::string> objects = CalendarObjectsOf("<D:multistatus xmlns:D=\"DAV:\"/>");
  ASSERT_TRUE(objects);
  const test::CalendarWeek week;
  const ICalendarRecords read = ReadICalendarRecords(*objects, week.calendar, week.Options());
  EXPECT_FALSE(read.failure);
  EXPECT_TRUE(read.records.empty());
}

TEST(CalDavQueryTest, RefusesWhatIsNoMultistatus) {
  for (const std::string& answer : std::initializer_list<std::string>{
           std::string(""),
           std::string("<html><body>Sign in</body></html>"),
           std::string("<multistatus><response/></multistatus>"),        // not in the DAV: namespace
           std::string("<D:multistatus xmlns:D=\"DAV:\"><D:response>"),  // cut off
           // An entity of the server's is never expanded.
           std::string("<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                       "<D:multistatus xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><D:response>"
                       "<C:calendar-data>&e;</C:calendar-data></D:response></D:multistatus>"),
       }) {
    SCOPED_TRACE(answer);
    EXPECT_FALSE(CalendarObjectsOf(answer));
  }
}

TEST(ScheduleWindowTest, RunsFromThisWeeksSundayThroughTheLastDayAhead) {
  const struct {
    test::FakeClock today;
    int lookAheadDays;
    test::FakeClock first;
    test::FakeClock end;
  } cases[] = {
      {{2024, 3, 6, 8, 0}, 62, {2024, 3, 3}, {2024, 5, 8}},
      {{2024, 3, 3, 23, 59}, 0, {2024, 3, 3}, {2024, 3, 4}},  // a Sunday
      {{2024, 3, 9, 0, 0}, -5, {2024, 3, 3}, {2024, 3, 10}},  // a Saturday
      {{2024, 12, 31, 12, 0}, 1, {2024, 12, 29}, {2025, 1, 2}},
  };
  for (const auto& c : cases) {
    const ScheduleTable table(c.today);
    const ScheduleWindow window = MakeScheduleWindow(table.Calendar(), c.today.Now(), c.lookAheadDays);
    EXPECT_EQ(window.first, ToMinuteStamp(table.Calendar(), c.first.Now()));
    EXPECT_EQ(window.end, ToMinuteStamp(table.Calendar(), c.end.Now()));
  }
}

}  // namespace
}  // namespace yosmera
