// SPDX-License-Identifier: GPL-3.0-or-later
// A reminder whose mail the server did not take is sent again a few times over the next hour, and
// never once it may have arrived.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "common/TextFile.h"
#include "controller/ControllerHarness.h"
#include "controller/ReminderRetries.h"
#include "mail/HostExitCode.h"

namespace yosmera::test {
namespace {

using ::testing::ElementsAre;

constexpr const char* kDeferred = "SMTPサーバーの応答：451 4.3.0 Try again later\n";

class ReminderRetryTest : public ControllerHarness {
 protected:
  // Notification runs at 10:00 of a Monday with the daily processing done.
  void StartAtTen() {
    clock.Set(2026, 12, 14, 10, 0, 0);
    store.WriteText(kScheduleControlSection, "BatchDateTime", "2026/12/14 09:00");
    StartRunning();
  }
  // Lets the clock run to hh:mm:ss of the same day.
  void RunTo(int hour, int minute, int second = 0) {
    const LocalTime now = clock.Now();
    Run((hour - now.hour) * 3600 + (minute - now.minute) * 60 + (second - now.second));
  }
  // Ends the mail under way as the script host does, and lets the poll see it.
  void EndMail(int exitCode, const std::string& line = "") {
    launcher.EndAll(exitCode, EncodeTextForDisk(line));
    Run(2);
  }
  std::string RetryFile() const { return ReminderRetries::FilePath(work.Path()); }
};

TEST_F(ReminderRetryTest, AReminderTheServerDeferredIsSentAgainAndArrivesOnce) {
  StartAtTen();
  AddAppointment(14, 10, 0, "会議");
  Run(1);
  ASSERT_EQ(MailCount(), 1u);
  std::size_t before = Log().size();
  EndMail(EAGAIN, kDeferred);
  EXPECT_THAT(LogSince(before),
              ElementsAre("スケジュールの送信に失敗しました", "SMTPサーバーの応答：451 4.3.0 Try again later",
                          "送信出来なかったため10:05に再送信します 12/14 10:00 会議"));
  EXPECT_TRUE(std::filesystem::exists(RetryFile()));
  EXPECT_EQ(controller->NextReminder(), "12/14 10:05 会議");  // the retry is what goes out next

  RunTo(10, 4, 59);
  EXPECT_EQ(MailCount(), 1u);
  before = Log().size();
  Run(10);
  ASSERT_EQ(MailCount(), 2u);
  EXPECT_THAT(LogSince(before), ElementsAre("再送信(1回目) 12/14 10:00 会議", "[予定日時＿] 12/14 10:00 会議"));
  EXPECT_EQ(Script(1), Script(0));
  EXPECT_FALSE(std::filesystem::exists(RetryFile()));

  EndMail(0);
  Run(2 * 3600);
  EXPECT_EQ(MailCount(), 2u);
  EXPECT_EQ(Table().Record(0).SentKinds, 1);
}

// Three retries at 5, 15 and 30 minutes after each failure, then the reminder is given up; a
// permanent refusal, or a failure after the whole message went over, is never retried.
TEST_F(ReminderRetryTest, RetriesEndWithAGiveUpAndOnlyFollowAMailTheServerDidNotTake) {
  struct Case {
    int exitCode;
    std::size_t mails;
    std::string lastLine;
    std::string outlook;  // of the last failure the desktop is told
  };
  const std::string gaveUp = "再送信を3回行いましたが送信出来ませんでした";
  const Case cases[] = {
      {EAGAIN, 4, gaveUp + " 12/14 10:00 会議", gaveUp},     {ECONNREFUSED, 4, gaveUp + " 12/14 10:00 会議", gaveUp},
      {EREMOTEIO, 1, "SMTPサーバーの応答：550 refused", ""}, {EACCES, 1, "SMTPサーバーの応答：550 refused", ""},
      {EIO, 1, "SMTPサーバーの応答：550 refused", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exitCode);
    launcher = FakeProcessLauncher();
    view.mailFailures.clear();
    std::filesystem::remove(work.File("$$$_ScheduleSaveData.csv"));
    StartAtTen();
    AddAppointment(14, 10, 0, "会議");
    Run(1);
    const int retryMinutes[] = {5, 20, 50};
    for (const int minute : retryMinutes) {
      EndMail(c.exitCode, ServerDidNotAccept(c.exitCode) ? kDeferred : "SMTPサーバーの応答：550 refused\n");
      RunTo(10, minute, 9);
    }
    EndMail(c.exitCode, ServerDidNotAccept(c.exitCode) ? kDeferred : "SMTPサーバーの応答：550 refused\n");
    Run(3600);
    EXPECT_EQ(MailCount(), c.mails);
    if (c.mails == 1) {
      EXPECT_FALSE(Logged("送信出来なかったため10:05に再送信します 12/14 10:00 会議"));
    }
    EXPECT_TRUE(Logged(c.lastLine)) << c.lastLine;
    EXPECT_FALSE(std::filesystem::exists(RetryFile()));
    // Each failure reaches the desktop under the reminder's one key, so its notice is replaced;
    // only the last one gives up.
    ASSERT_EQ(view.mailFailures.size(), c.mails);
    for (std::size_t k = 0; k < c.mails; ++k) {
      const MailFailure& told = view.mailFailures[k];
      EXPECT_EQ(told.about, "12/14 10:00 会議");
      EXPECT_EQ(told.key, view.mailFailures[0].key);
      EXPECT_EQ(told.retrying, k + 1 < c.mails);
    }
    EXPECT_EQ(view.mailFailures.back().outlook, c.outlook);
  }
}

// The retry list lives beside the send state: a restart goes on with it, and the reminder it
// holds is not sent anew by the search as well.
TEST_F(ReminderRetryTest, ARetryOutlivesARestart) {
  StartAtTen();
  AddAppointment(14, 10, 0, "会議");
  Run(1);
  EndMail(EAGAIN, kDeferred);
  controller->Shutdown();

  clock.Set(2026, 12, 14, 10, 3, 0);
  timers = FakeTimerHost();
  StartRunning();
  Run(60);
  EXPECT_EQ(MailCount(), 1u);
  RunTo(10, 5, 10);
  ASSERT_EQ(MailCount(), 2u);
  EXPECT_TRUE(Logged("再送信(1回目) 12/14 10:00 会議"));
  EndMail(0);
  Run(3600);
  EXPECT_EQ(MailCount(), 2u);
}

// A retry waits for its turn within the six reminders of an hour, where a reminder that falls due
// is refused, and then goes ahead of reminders that fell due after it.
TEST_F(ReminderRetryTest, ARetryWaitsForRoomInTheHourAndGoesFirst) {
  StartAtTen();
  for (int i = 1; i <= 6; ++i) AddAppointment(14, 10, 0, "予定" + std::to_string(i));
  AddAppointment(14, 11, 0, "十一時");
  AddAppointment(14, 10, 0, "あふれる予定");
  Run(1);
  EndMail(EAGAIN, kDeferred);  // 予定1
  for (int mail = 2; mail <= 6; ++mail) {
    Run(10);
    EndMail(0);
  }
  ASSERT_EQ(MailCount(), 6u);
  RunTo(10, 59, 50);
  EXPECT_EQ(MailCount(), 6u);  // the hour is full
  EXPECT_TRUE(Logged("送信回数オーバー 12/14 10:00 あふれる予定"));

  Run(11);
  ASSERT_EQ(MailCount(), 7u);
  EXPECT_TRUE(Logged("再送信(1回目) 12/14 10:00 予定1"));
  EndMail(0);
  Run(10);
  ASSERT_EQ(MailCount(), 8u);
  EXPECT_TRUE(Logged("[予定日時＿] 12/14 11:00 十一時"));
}

// The appointment changed meanwhile: the retry is dropped (a reminder of the changed appointment
// is the search's to find).
TEST_F(ReminderRetryTest, ARetryOfAnAppointmentThatChangedIsDropped) {
  StartAtTen();
  AddAppointment(14, 10, 0, "会議");
  Run(1);
  EndMail(EAGAIN, kDeferred);
  Table().RecordToChange(0).Body = "場所が変わりました";
  RunTo(10, 6);
  EXPECT_EQ(MailCount(), 1u);
  EXPECT_FALSE(std::filesystem::exists(RetryFile()));
}

TEST(ReminderRetriesFile, KeepsWhatItCanReadAndDropsTheRest) {
  const TempFolder folder;
  ReminderRetries retries;
  ASSERT_TRUE(retries.AddFailure({0x0123456789abcdefULL, SetTime, 0, 0}, 1000));
  ASSERT_TRUE(retries.AddFailure({42, DayBefore, 2, 0}, 2000));
  ASSERT_TRUE(retries.Save(folder.Path()).Ok());
  WriteFileBytes(ReminderRetries::FilePath(folder.Path()),
                 ReadFileBytes(ReminderRetries::FilePath(folder.Path())) + "garbage\r\n");

  ReminderRetries loaded;
  loaded.Load(folder.Path());
  EXPECT_EQ(loaded.List(), retries.List());
  EXPECT_EQ(loaded.List()[0].due, 1005);
  EXPECT_EQ(loaded.List()[1].due, 2030);
  EXPECT_EQ(loaded.List()[1].failures, 3);
  EXPECT_FALSE(ReminderRetries().AddFailure(loaded.List()[1], 3000)) << "three retries are all";
}

// A failure told again (a start settling what a crash left) keeps the try the list has, and a try
// put back whose reminder is listed adds nothing: a reminder is on the list once at most.
TEST(ReminderRetriesFile, AReminderIsListedOnceHoweverOftenItsFailureIsTold) {
  ReminderRetries retries;
  const ReminderRetry first = retries.AddFailure({42, JustTime, 0, 0}, 1000).value();
  EXPECT_EQ(retries.AddFailure({42, JustTime, 0, 0}, 1003), first);
  retries.PutBack({42, JustTime, 0, 1003});
  EXPECT_EQ(retries.List(), std::vector<ReminderRetry>{first});
  retries.PutBack({42, DayBefore, 1, 1003});
  EXPECT_EQ(retries.List().size(), 2u) << "another kind of the same appointment";
}

}  // namespace
}  // namespace yosmera::test
