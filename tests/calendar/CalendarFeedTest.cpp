// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds fetched from a real HTTP server on the loopback address (calendar_http_server.py).
#include <gtest/gtest.h>

#include "CalendarTestSupport.h"
#include "ScriptServer.h"
#include "calendar/CalendarFetch.h"
#include "calendar/CalendarNames.h"
#include "mail/SmtpTestServer.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::ScriptServer;

constexpr const char* kUser = "alice";
constexpr const char* kPassword = "s3cret: pass";

std::vector<std::string> ServerCommand(const std::string& feed, const std::string& certificate = "",
                                       const std::string& key = "") {
  std::vector<std::string> command = {YOSMERA_PYTHON, YOSMERA_CALENDAR_HTTP_SERVER,
                                      "--feed",       feed,
                                      "--user",       kUser,
                                      "--password",   kPassword};
  if (!certificate.empty()) command.insert(command.end(), {"--cert", certificate, "--key", key});
  return command;
}

class CalendarFeedTest : public ::testing::Test {
 protected:
  std::string Url(const std::string& path, const ScriptServer& server, const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + server.Ready().at(0) + path;
  }
  FetchedCalendar Fetch(const CalendarServer& server) {
    return FetchCalendar(server, week_.calendar, week_.Options().window, memo_);
  }
  FetchedCalendar Fetch(const std::string& url) { return Fetch(CalendarServer{url, "", "", ""}); }

  test::TempFolder folder_;
  const std::string feed_ = folder_.File("feed.ics");
  const std::string feedText_ = test::ReadFileBytes(test::FixturePath("calendar/alarms.ics"));
  ScriptServer server_{[this] {
    test::WriteFileBytes(feed_, feedText_);
    return ServerCommand(feed_);
  }()};
  test::CalendarWeek week_;
  CalendarFetchMemo memo_;
};

TEST_F(CalendarFeedTest, FetchesAFeedAgainOnlyWhenItChanged) {
  const FetchedCalendar first = Fetch(Url("/feed.ics", server_));
  ASSERT_FALSE(first.failure) << *first.failure;
  EXPECT_EQ(first.text, feedText_);
  EXPECT_FALSE(first.unchanged);
  EXPECT_EQ(memo_.kind, CalendarFetchMemo::Kind::Feed);

  const FetchedCalendar second = Fetch(Url("/feed.ics", server_));
  ASSERT_FALSE(second.failure) << *second.failure;
  EXPECT_TRUE(second.unchanged);
  EXPECT_EQ(second.text, feedText_);

  const std::string changed = test::ReadFileBytes(test::FixturePath("calendar/all_day.ics"));
  test::WriteFileBytes(feed_, changed);
  const FetchedCalendar third = Fetch(Url("/feed.ics", server_));
  ASSERT_FALSE(third.failure) << *third.failure;
  EXPECT_FALSE(third.unchanged);
  EXPECT_EQ(third.text, changed);
}

TEST_F(CalendarFeedTest, SaysWhyAFetchFailed) {
  const struct {
    std::string path;
    std::string user;
    std::string password;
    std::optional<std::string> failure;
  } cases[] = {
      {"/redirect/4", "", "", std::nullopt},  // five redirects
      {"/redirect/5", "", "", "カレンダーのアドレスの転送が多すぎます（5回まで）。"},
      {"/large", "", "", "カレンダーのデータが大きすぎます（10MBまで）。"},
      {"/large-announced", "", "", "カレンダーのデータが大きすぎます（10MBまで）。"},
      {"/private.ics", kUser, kPassword, std::nullopt},
      {"/private.ics", kUser, "wrong", "カレンダーのサーバーがユーザー名かパスワードを受け付けませんでした。"},
      {"/private.ics", "", "", "カレンダーのサーバーがユーザー名かパスワードを受け付けませんでした。"},
      {"/missing.ics", "", "", "カレンダーのサーバーの応答：404"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " " + c.password);
    const FetchedCalendar fetched = Fetch(CalendarServer{Url(c.path, server_), c.user, c.password, ""});
    EXPECT_EQ(fetched.failure, c.failure);
    EXPECT_EQ(fetched.text, c.failure ? "" : feedText_);
  }
}

FetchedCalendar FetchOnce(const CalendarServer& server) {
  const test::CalendarWeek week;
  CalendarFetchMemo memo;
  return FetchCalendar(server, week.calendar, week.Options().window, memo);
}

TEST(CalendarAddressTest, RefusesAddressesThatWouldGiveAwayThePassword) {
  const struct {
    std::string url;
    std::string user;
    const char* failure;
  } cases[] = {
      // Nothing is sent to these: the addresses are refused as they stand.
      {"http://192.0.2.1/calendar.ics", kUser,
       "暗号化されない接続(http)ではパスワードを送りません。https://のアドレスにしてください。"},
      {"https://alice:secret@192.0.2.1/calendar.ics", "", "アドレスにユーザー名やパスワードを含めないでください。"},
      {"https://alice@192.0.2.1/calendar.ics", "", "アドレスにユーザー名やパスワードを含めないでください。"},
      {"http://exa mple.jp/calendar.ics", "", "カレンダーのアドレスが正しくありません。"},
      {"https://[::1/calendar.ics", "", "カレンダーのアドレスが正しくありません。"},
      {"ftp://192.0.2.1/calendar.ics", "", "カレンダーのアドレスが正しくありません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(FetchOnce(CalendarServer{c.url, c.user, kPassword, ""}).failure, c.failure);
  }
}

TEST_F(CalendarFeedTest, ChecksTheCertificateAndNeverLeavesHttps) {
  const test::TestCertificate certificate(folder_.Path());
  const ScriptServer tls(ServerCommand(feed_, certificate.certificate, certificate.key));
  const std::string url = Url("/feed.ics", tls, "https");

  const FetchedCalendar unknown = Fetch(url);
  ASSERT_TRUE(unknown.failure);
  EXPECT_EQ(unknown.failure->rfind("カレンダーのサーバーの証明書を確認出来ません：", 0), 0u) << *unknown.failure;

  const FetchedCalendar trusted = Fetch(CalendarServer{url, kUser, kPassword, certificate.certificate});
  ASSERT_FALSE(trusted.failure) << *trusted.failure;
  EXPECT_EQ(trusted.text, feedText_);

  const FetchedCalendar downgraded =
      Fetch(CalendarServer{Url("/to-http/" + server_.Ready().at(0), tls, "https"), "", "", certificate.certificate});
  ASSERT_TRUE(downgraded.failure);
  EXPECT_EQ(downgraded.failure->rfind("カレンダーの取得に失敗しました：", 0), 0u) << *downgraded.failure;
}

TEST(CalendarAddressTest, SaysWhenNoServerAnswers) {
  const test::SilentPort refusing(test::SilentPort::Kind::Refusing);
  const FetchedCalendar fetched =
      FetchOnce(CalendarServer{"http://127.0.0.1:" + std::to_string(refusing.Port()) + "/feed.ics", "", "", ""});
  ASSERT_TRUE(fetched.failure);
  EXPECT_EQ(fetched.failure->rfind("カレンダーのサーバーに接続出来ません：", 0), 0u) << *fetched.failure;
  EXPECT_TRUE(fetched.text.empty());
}

TEST(CalendarAddressTest, TellsAddressesFromFileNames) {
  EXPECT_TRUE(IsCalendarAddress("https://example.jp/calendar.ics"));
  EXPECT_TRUE(IsCalendarAddress("HTTP://example.jp/dav/alice/calendar/"));
  EXPECT_FALSE(IsCalendarAddress("/home/alice/http://x"));
  EXPECT_FALSE(IsCalendarAddress("https://"));
  EXPECT_FALSE(IsCalendarAddress("Plovane.CSV"));
}

}  // namespace
}  // namespace yosmera
