// SPDX-License-Identifier: GPL-3.0-or-later
// A CalDAV collection of a real Radicale on the loopback address, its events put with CalDAV by
// radicale_server.py from the calendars python3-icalendar wrote.
#include <gtest/gtest.h>

#include "CalendarTestSupport.h"
#include "ScriptServer.h"
#include "calendar/CalendarFetch.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::ScriptServer;

constexpr const char* kCalDavUser = "alice";
constexpr const char* kCalDavPassword = "pass wörd:1";
const char* const kFixtures[] = {"weekly_exception_override", "time_zones", "alarms"};

// Far beyond the window: the query leaves it on the server.
constexpr const char* kFarFuture =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Yosmera tests//EN\r\nBEGIN:VEVENT\r\nUID:far-future@tests\r\n"
    "DTSTAMP:20240301T000000Z\r\nDTSTART:20300101T090000Z\r\nSUMMARY:Far future\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

class Radicale {
 public:
  Radicale() : server_(Command(folder_)) {}

  std::string Url(int path) const { return "http://127.0.0.1:" + server_.Ready().at(0) + server_.Ready().at(path); }
  std::string CalendarUrl() const { return Url(1); }
  std::string EmptyCalendarUrl() const { return Url(2); }
  void Stop() { server_.Stop(); }

 private:
  static std::vector<std::string> Command(const test::TempFolder& folder) {
    std::vector<std::string> command = {
        YOSMERA_PYTHON, YOSMERA_RADICALE_SERVER, "--radicale", YOSMERA_RADICALE, "--htpasswd", YOSMERA_HTPASSWD,
        "--folder",     folder.Path(),           "--user",     kCalDavUser,      "--password", kCalDavPassword};
    for (const char* fixture : kFixtures) {
      command.insert(command.end(), {"--put", test::FixturePath(std::string("calendar/") + fixture + ".ics")});
    }
    test::WriteFileBytes(folder.File("far.ics"), kFarFuture);
    command.insert(command.end(), {"--put", folder.File("far.ics")});
    return command;
  }

  test::TempFolder folder_;
  ScriptServer server_;
};

class CalDavFetchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { radicale_ = new Radicale; }
  static void TearDownTestSuite() {
    delete radicale_;
    radicale_ = nullptr;
  }

  FetchedCalendar Fetch(const std::string& url, const std::string& password = kCalDavPassword) {
    return FetchCalendar(CalendarServer{url, kCalDavUser, password, ""}, week_.calendar, week_.Options().window, memo_);
  }

  static Radicale* radicale_;
  test::CalendarWeek week_;
  CalendarFetchMemo memo_;
};

Radicale* CalDavFetchTest::radicale_ = nullptr;

TEST_F(CalDavFetchTest, ReadsTheCollectionsEventsAsTheirFilesRead) {
  const FetchedCalendar fetched = Fetch(radicale_->CalendarUrl());
  ASSERT_FALSE(fetched.failure) << *fetched.failure;
  EXPECT_EQ(memo_.kind, CalendarFetchMemo::Kind::Collection);
  EXPECT_EQ(fetched.text.find("far-future@tests"), std::string::npos);

  ICalendarReadOptions options = week_.Options();
  options.bodyMarks = BodyMarks::Disarm;
  const ICalendarRecords fromServer = ReadICalendarRecords(fetched.text, week_.calendar, options);
  ASSERT_FALSE(fromServer.failure) << *fromServer.failure;
  std::string files;
  for (const char* fixture : kFixtures) {
    files += test::ReadFileBytes(test::FixturePath(std::string("calendar/") + fixture + ".ics"));
  }
  const ICalendarRecords fromFiles = ReadICalendarRecords(files, week_.calendar, week_.Options());
  EXPECT_EQ(fromServer.records.size(), 19u);
  test::ExpectSameRecords(fromServer.records, fromFiles.records);
}

TEST_F(CalDavFetchTest, AnEmptyCollectionIsAnEmptyCalendar) {
  const FetchedCalendar fetched = Fetch(radicale_->EmptyCalendarUrl());
  ASSERT_FALSE(fetched.failure) << *fetched.failure;
  const ICalendarRecords read = ReadICalendarRecords(fetched.text, week_.calendar, week_.Options());
  EXPECT_FALSE(read.failure);
  EXPECT_TRUE(read.records.empty());
}

TEST_F(CalDavFetchTest, SaysWhenThePasswordIsRefused) {
  EXPECT_EQ(Fetch(radicale_->CalendarUrl(), "wrong").failure,
            "カレンダーのサーバーがユーザー名かパスワードを受け付けませんでした。");
}

TEST(CalDavStoppedTest, SaysWhyWhenTheServerHasStopped) {
  Radicale radicale;
  const test::CalendarWeek week;
  CalendarFetchMemo memo;
  const CalendarServer server{radicale.CalendarUrl(), kCalDavUser, kCalDavPassword, ""};
  ASSERT_FALSE(FetchCalendar(server, week.calendar, week.Options().window, memo).failure);
  radicale.Stop();
  const FetchedCalendar fetched = FetchCalendar(server, week.calendar, week.Options().window, memo);
  ASSERT_TRUE(fetched.failure);
  EXPECT_EQ(fetched.failure->rfind("カレンダーのサーバーに接続出来ません：", 0), 0u) << *fetched.failure;
  EXPECT_TRUE(fetched.text.empty());
}

}  // namespace
}  // namespace yosmera
