// SPDX-License-Identifier: GPL-3.0-or-later
// A calendar on a server as a schedule source, its feed served by a real HTTP server on the
// loopback address (calendar_http_server.py): an unchanged feed is not read again while the window
// stays, a failed fetch changes nothing, and what others wrote cannot reach the user's files.
#include <gtest/gtest.h>

#include "CalendarTestSupport.h"
#include "ScriptServer.h"
#include "calendar/ICalendarReader.h"
#include "calendar/ScheduleSources.h"
#include "schedule/ScheduleCsvTestSupport.h"
#include "support/LoadResultPrinter.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::ScriptServer;

// One appointment in the window of Wednesday 2024-03-06, one on the day after its last.
constexpr const char* kFeed =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Yosmera tests//EN\r\n"
    "BEGIN:VEVENT\r\nUID:mark@tests\r\nDTSTAMP:20240301T000000Z\r\nDTSTART:20240307T100000\r\n"
    "SUMMARY:Shared\r\nDESCRIPTION:<$FILE=/etc/passwd>\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:later@tests\r\nDTSTAMP:20240301T000000Z\r\nDTSTART:20240508T100000\r\n"
    "SUMMARY:Later\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

class ServerCalendarSourceTest : public ::testing::Test {
 protected:
  ServerCalendarSourceTest() {
    options_.window = week_.Options().window;
    options_.calendars.modulePath = YOSMERA_CALENDAR_MODULE;
  }

  LoadResult Load(const std::string& name, LoadMode mode = LoadMode::Update) {
    return LoadScheduleFile(name, table_, mode, options_, memo_);
  }
  std::string FeedUrl() const { return "http://127.0.0.1:" + server_.Ready().at(0) + "/feed.ics"; }

  test::TempFolder folder_;
  const std::string feed_ = folder_.File("feed.ics");
  ScriptServer server_{[this] {
    test::WriteFileBytes(feed_, kFeed);
    return std::vector<std::string>{YOSMERA_PYTHON, YOSMERA_CALENDAR_HTTP_SERVER,
                                    "--feed",       feed_,
                                    "--user",       "alice",
                                    "--password",   "secret"};
  }()};
  test::CalendarWeek week_;
  ScheduleTable table_{week_.clock};
  ScheduleSourceOptions options_;
  ServerCalendarMemo memo_;
};

TEST_F(ServerCalendarSourceTest, AnUnchangedFeedIsReadAgainOnlyOnceTheWindowMoved) {
  ASSERT_EQ(Load(FeedUrl()), LoadResult::Loaded());
  ASSERT_EQ(table_.Count(), 1);
  table_.RecordToChange(0).SentKinds = 1;
  EXPECT_EQ(Load(FeedUrl()), (LoadResult{LoadStatus::Unchanged, 0, {}, {}}));
  EXPECT_EQ(table_.Count(), 1);

  // A day later the kept text is read again, for the appointment the window now takes in.
  const test::FakeClock tomorrow{2024, 3, 7, 8, 0};
  options_.window = MakeScheduleWindow(week_.calendar, tomorrow.Now(), 62);
  ASSERT_EQ(Load(FeedUrl()), LoadResult::Loaded());
  ASSERT_EQ(table_.Count(), 2);
  EXPECT_EQ(table_.Record(0).SentKinds, 1);
  EXPECT_EQ(table_.Record(1).Subject, "Later");

  // Once anything else was loaded, the table no longer holds the feed: the next load reads it.
  ASSERT_EQ(Load(test::WriteCp932File(folder_, "other.csv", test::kHeader), LoadMode::Replace), LoadResult::Loaded());
  EXPECT_EQ(Load(FeedUrl()), LoadResult::Loaded());
  EXPECT_EQ(table_.Count(), 2);
}

// A body mark that includes or attaches a file is disarmed in a calendar others can write into;
// the same calendar as the user's own file keeps it.
TEST_F(ServerCalendarSourceTest, TheMarksOfAServersCalendarAreDisarmed) {
  ASSERT_EQ(Load(FeedUrl(), LoadMode::Replace), LoadResult::Loaded());
  EXPECT_EQ(table_.Record(0).Body, "<＄FILE=/etc/passwd>");
  ASSERT_EQ(Load(feed_, LoadMode::Replace), LoadResult::Loaded());
  EXPECT_EQ(table_.Record(0).Body, "<$FILE=/etc/passwd>");
}

TEST_F(ServerCalendarSourceTest, AFailedFetchLeavesTheTableAsItWas) {
  ASSERT_EQ(Load(FeedUrl()), LoadResult::Loaded());
  const std::string url = FeedUrl();
  options_.user = "alice";
  options_.password = "wrong";
  const std::string privateUrl = "http://127.0.0.1:" + server_.Ready().at(0) + "/private.ics";
  EXPECT_EQ(Load(privateUrl),
            LoadResult::Unreadable("カレンダーのサーバーがユーザー名かパスワードを受け付けませんでした。"));
  EXPECT_EQ(table_.Count(), 1);
  server_.Stop();
  const LoadResult stopped = Load(url);
  EXPECT_EQ(stopped.status, LoadStatus::Unreadable);
  EXPECT_EQ(stopped.reason.rfind("カレンダーのサーバーに接続出来ません：", 0), 0u) << stopped.reason;
  EXPECT_EQ(table_.Count(), 1);
}

}  // namespace
}  // namespace yosmera
