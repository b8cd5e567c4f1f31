// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "controller/ControllerHarness.h"

namespace yosmera::test {
namespace {

using ReminderMailTest = ControllerHarness;

// Index is 0, the record is assigned as given, and every other DueNotice field is left at its
// default.
DueNotice NoticeFor(const ScheduleRecord& record, NoticeKind kind) {
  DueNotice notice;
  notice.Index = 0;
  notice.Record = record;
  notice.Kind = kind;
  return notice;
}

TEST_F(ReminderMailTest, SubjectBodyAndRecipientsFollowTheSettings) {
  struct Case {
    const char* name;
    int subAdd;
    const char* subjectHed;
    int bodyAdd;
    bool individual;
    bool noEnd;
    const char* ownTo;
    const char* settingTo;
    const char* subject;
    const char* bodyStart;
    const char* to;
  };
  const Case cases[] = {
      {"defaults", 1, "[予定]", 0, false, false, "a@x.jp", "me@x.jp", "[予定] 04/15 10:00-11:30 会議", "本文",
       "a@x.jp;me@x.jp"},
      {"bare subject", 0, "", 0, false, false, "", "me@x.jp", "会議", "本文", "me@x.jp"},
      {"no end time", 1, "", 1, false, true, "a@x.jp", "", "04/15 10:00-xx:xx 会議",
       "2027/04/15 10:00-xx:xx\" & VbCrLf & \"本文", "a@x.jp;"},
      {"individual", 0, "[予定]", 0, true, false, "a@x.jp", "me@x.jp", "[予定] 会議", "本文", "a@x.jp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.WriteInt(kNoticeSection, "SubAddSchedule", c.subAdd);
    store.WriteText(kNoticeSection, "SubjectHed", c.subjectHed);
    store.WriteInt(kNoticeSection, "BodyAddSchedule", c.bodyAdd);
    store.WriteText(kNoticeSection, "ToAddress", c.settingTo);
    Start();
    ScheduleRecord r;
    // The fields give 10:00:00 on the 15th, with month index 3 as April and year 127 as 2027,
    // which matches "04/15" and "2027/04/15" in the expected texts.
    r.Start = LocalTime{0, 0, 10, 15, 3, 127, 4};
    // -1 for both end fields means no end time, which the mail shows as "xx:xx".
    r.EndHour = c.noEnd ? -1 : 11;
    r.EndMinute = c.noEnd ? -1 : 30;
    r.Subject = "会議";
    r.Body = "本文";
    r.To = c.ownTo;
    r.Options = c.individual ? OptIndividual : 0;
    const std::size_t before = MailCount();
    EXPECT_EQ(SendReminderMail(NoticeFor(r, JustTime)), ReminderStart::Started);
    ASSERT_EQ(MailCount(), before + 1);
    const std::string& script = Script(MailCount() - 1);
    EXPECT_EQ(ScriptField(script, "Subject"), c.subject);
    EXPECT_EQ(ScriptField(script, "To"), c.to);
    // The body is checked as the script's VBScript string assignment. In the bodyAdd case the date
    // line and the body are joined by VbCrLf.
    EXPECT_NE(script.find(std::string("sMail.TextBody = \"") + c.bodyStart), std::string::npos) << script;
    // The log line carries the kind tag and the start time, never the end time.
    EXPECT_EQ(Log().back(), "[予定日時＿] 04/15 10:00 会議");
    EXPECT_EQ(view.mailLabel, "メール送信中");
    launcher.EndAll(0);
  }
}

TEST_F(ReminderMailTest, AnOverlongToListIsCutBetweenAddressesAndSaysWhatWasLeftOut) {
  store.WriteText(kNoticeSection, "ToAddress", "me@x.jp");
  Start();
  ScheduleRecord r;
  r.Start = LocalTime{0, 0, 10, 15, 3, 127, 4};
  r.Subject = "全員";
  for (int i = 0; i < 400; ++i) {
    if (i != 0) r.To += ';';
    r.To += "member";
    r.To += std::to_string(i);
    r.To += "@x.jp";
  }
  ASSERT_EQ(SendReminderMail(NoticeFor(r, JustTime)), ReminderStart::Started);
  const std::string to = ScriptField(Script(0), "To");
  EXPECT_TRUE(to.ends_with(";me@x.jp")) << to;
  const auto log = Log();
  ASSERT_GE(log.size(), 2u);
  // The list ends at a whole address; the log names the first one left out.
  const std::size_t kept = static_cast<std::size_t>(std::count(to.begin(), to.end(), ';'));
  // The omission line is logged just before the kind-tag line, so it is the second from last.
  EXPECT_TRUE(log[log.size() - 2].starts_with("送信先アドレスが多すぎるため省きました：member" + std::to_string(kept) +
                                              "@x.jp;member" + std::to_string(kept + 1) + "@x.jp;"))
      << log[log.size() - 2];
}

// With OptIndividual and an empty own To there is no fallback to ToAddress, and a Cc alone is not
// enough. The result is NoRecipient: no mail, a log line with the full date (2027/01/01 09:05),
// and an empty mail label.
TEST_F(ReminderMailTest, NoToAddressMeansNoMail) {
  store.WriteText(kNoticeSection, "ToAddress", "me@x.jp");
  Start();
  ScheduleRecord r;
  r.Start = LocalTime{0, 5, 9, 1, 0, 127, 5};
  r.Subject = "個別";
  r.Cc = "cc@x.jp";
  r.Options = OptIndividual;
  EXPECT_EQ(SendReminderMail(NoticeFor(r, SchDay)), ReminderStart::NoRecipient);
  EXPECT_EQ(MailCount(), 0u);
  EXPECT_EQ(Log().back(), "送信先アドレスが有りません 2027/01/01 09:05 個別");
  EXPECT_EQ(view.mailLabel, "");
}

TEST_F(ReminderMailTest, KindTagsInTheLogLine) {
  struct Case {
    NoticeKind kind;
    const char* line;
  };
  // JustTime, SchDay, DayBefore, RecordSetDay and RecordSetTime are tagged in brackets, while
  // SetDay and SetTime use parentheses.
  const Case cases[] = {
      {JustTime, "[予定日時＿] 04/15 10:00 会議"},      {SchDay, "[予定日＿＿] 04/15 10:00 会議"},
      {DayBefore, "[１日前＿＿] 04/15 10:00 会議"},     {RecordSetDay, "[指定日数前] 04/15 10:00 会議"},
      {RecordSetTime, "[指定時間前] 04/15 10:00 会議"}, {SetDay, "(指定日数前) 04/15 10:00 会議"},
      {SetTime, "(指定時間前) 04/15 10:00 会議"},
  };
  Start();
  for (const Case& c : cases) {
    ScheduleRecord r;
    r.Start = LocalTime{0, 0, 10, 15, 3, 127, 4};
    r.Subject = "会議";
    // The start result is not checked here, only the log line.
    SendReminderMail(NoticeFor(r, c.kind));
    EXPECT_EQ(Log().back(), c.line);
    launcher.EndAll(0);
  }
}

// The body's markup names a file that does not exist, so its expansion fails. An error line with
// the appointment's full date and time range is logged before the usual send line, and the mail
// still goes out with the markup text left as written.
TEST_F(ReminderMailTest, MarkupErrorIsLoggedAndTheMailGoesOutUnexpanded) {
  Start();
  ScheduleRecord r;
  r.Start = LocalTime{0, 0, 10, 15, 3, 127, 4};
  r.EndHour = 11;
  r.EndMinute = 0;
  r.Subject = "会議";
  r.Body = "資料 <$BODY=\"nosuch.txt\">";
  SendReminderMail(NoticeFor(r, JustTime));
  const auto log = Log();
  ASSERT_GE(log.size(), 2u);
  // rfind with position 0 returning 0 is a starts-with test.
  EXPECT_EQ(log[log.size() - 2].rfind("メール本文スクリプトエラー：", 0), 0u) << log[log.size() - 2];
  EXPECT_NE(log[log.size() - 2].find("(2027/04/15 10:00-11:00)"), std::string::npos);
  EXPECT_EQ(log.back(), "[予定日時＿] 04/15 10:00 会議");
  ASSERT_EQ(MailCount(), 1u);
  EXPECT_NE(ScriptField(Script(0), "TextBody").find("nosuch.txt"), std::string::npos);
}

}  // namespace
}  // namespace yosmera::test
