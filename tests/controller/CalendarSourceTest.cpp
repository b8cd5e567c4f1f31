// SPDX-License-Identifier: GPL-3.0-or-later
// Calendars and other encodings through the controller's loads and saves: an iCalendar file opened
// and saved back as one, a calendar server that cannot be reached, a schedule file in UTF-8, and
// the calendar's password in its own keyring entry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "calendar/ICalendarReader.h"
#include "controller/ControllerHarness.h"
#include "mail/SmtpTestServer.h"
#include "schedule/ScheduleCsvWriter.h"
#include "support/FakeVault.h"
#include "support/TempFolder.h"

namespace yosmera::test {
namespace {

using CalendarSourceTest = ControllerHarness;
using ::testing::ElementsAre;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Two appointments in the window of Monday 2026-12-14: one with a reminder at its start, one whose
// e-mail alarm names its own recipient 30 minutes before.
constexpr const char* kCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Yosmera tests//EN\r\n"
    "BEGIN:VEVENT\r\nUID:meeting@tests\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:20261221T100000\r\n"
    "DTEND:20261221T110000\r\nSUMMARY:会議\r\nLOCATION:会議室\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
    "DESCRIPTION:x\r\nTRIGGER:PT0S\r\nEND:VALARM\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:call@tests\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:20261222T150000\r\n"
    "SUMMARY:電話\r\nBEGIN:VALARM\r\nACTION:EMAIL\r\nDESCRIPTION:x\r\nSUMMARY:x\r\nTRIGGER:-PT30M\r\n"
    "ATTENDEE:mailto:boss@example.jp\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

std::vector<std::string> Subjects(const ScheduleTable& table) {
  std::vector<std::string> subjects;
  for (int k = 0; k < table.Count(); ++k) subjects.push_back(table.Record(k).Subject);
  return subjects;
}

TEST_F(CalendarSourceTest, ACalendarFileIsOpenedAndSavedBackAsACalendar) {
  Start();
  const std::string path = work.File("予定.ics");
  WriteFileBytes(path, kCalendar);
  prompter.chosenFile = path;
  controller->OpenCommand(OpenMode::New);
  EXPECT_EQ(Log().back(), "新規スケジュールデータを読み込みました。(" + path + ")");
  ASSERT_THAT(Subjects(Table()), ElementsAre("会議", "電話"));
  EXPECT_EQ(Table().Record(0).Body, "場所：会議室");
  EXPECT_EQ(Table().Record(1).To, "boss@example.jp");
  EXPECT_EQ(Table().Record(1).Options, OptIndividual);
  EXPECT_EQ(controller->CurrentScheduleFile(), path);

  // The overwrite and a save under a name ending in .ics write iCalendar, any other name a
  // schedule file; each reads back as the table.
  Table().RecordToChange(0).Body = "場所：会議室\n資料持参";
  controller->SaveOverwriteCommand();
  EXPECT_EQ(Log().back(), "スケジュールデータを上書き保存しました。。(" + path + ")");
  prompter.chosenFile = work.File("copy.ICS");
  controller->SaveAsCommand();
  prompter.chosenFile = work.File("copy.csv");
  controller->SaveAsCommand();
  EXPECT_EQ(ReadFileBytes(work.File("copy.csv")).rfind("\x97\x5c\x92\xe8\x93\xfa\x95\x74", 0), 0u);  // 予定日付
  for (const std::string& saved : {path, work.File("copy.ICS")}) {
    SCOPED_TRACE(saved);
    EXPECT_EQ(ReadFileBytes(saved).rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    const ICalendarRecords back =
        ReadICalendarFile(saved, Table().Calendar(),
                          {MakeScheduleWindow(Table().Calendar(), clock.Now(), 62), std::nullopt, {}});
    ASSERT_FALSE(back.failure) << *back.failure;
    ASSERT_EQ(back.records.size(), 2u);
    EXPECT_EQ(back.records[0].Body, "場所：会議室\n資料持参");
    EXPECT_EQ(back.records[1].To, "boss@example.jp");
    EXPECT_EQ(back.records[1].LeadMinutes, 30);
  }
}

// A table whose calendar text would pass what the reader takes is not written as one: the user
// is told, and the file is left alone.
TEST_F(CalendarSourceTest, ATableTooLargeForACalendarIsNotSavedAsOne) {
  Start();
  for (int k = 0; k < kMaxSchedules; ++k) AddAppointment(15 + k % 14, 9, k % 60, "会議").Body = std::string(12000, 'x');
  prompter.chosenFile = work.File("big.ics");
  controller->SaveAsCommand();
  EXPECT_EQ(Log().back(),
            "スケジュールデータがiCalendar形式には大きすぎるため保存出来ません。(" + work.File("big.ics") + ")");
  EXPECT_THAT(prompter.messages, ElementsAre("スケジュールデータがiCalendar形式には大きすぎるため保存出来ません。\n\n"
                                             "CSV形式で保存して下さい。"));
  EXPECT_FALSE(std::filesystem::exists(work.File("big.ics")));
}

// A calendar server that does not answer never empties the table: the external update (which
// drops what the source no longer holds) and the daily re-read leave it, and the log says why
// without the address's path, where a feed keeps its token.
TEST_F(CalendarSourceTest, AServerThatCannotBeReachedLeavesTheTableAndTheLogSaysWhy) {
  const SilentPort refusing(SilentPort::Kind::Refusing);
  const std::string address = "http://127.0.0.1:" + std::to_string(refusing.Port());
  store.WriteText(kBaseSection, "ScheduleFile", address + "/private-token/basic.ics");
  store.WriteInt(kBaseSection, "DataAutoRead", 1);
  Start();
  AddAppointment(20, 9, 0, "既存").SentKinds = 1;

  controller->OnExternalUpdate(1);
  const std::vector<std::string> update = LogSince(Log().size() - 3);
  EXPECT_EQ(update[1], "スケジュールデータを読み込みに失敗しました。(" + address + "/…)");
  EXPECT_EQ(update[2].rfind("カレンダーのサーバーに接続出来ません：", 0), 0u) << update[2];

  RunDailyProcessing();
  EXPECT_TRUE(Logged("日次処理　スケジュールファイル自動読み込み失敗"));
  // The library's text after it names how long the attempt took, which differs from try to try.
  EXPECT_EQ(Log().back().rfind("カレンダーのサーバーに接続出来ません：", 0), 0u) << Log().back();
  ASSERT_THAT(Subjects(Table()), ElementsAre("既存"));
  EXPECT_EQ(Table().Record(0).SentKinds, 1);
  EXPECT_TRUE(prompter.messages.empty());
}

// A schedule file that came in UTF-8 is saved back in UTF-8, and a table that holds what code page
// 932 cannot is saved so that nothing is lost: the user's file and the send state alike, so that a
// restart finds the same appointment and sends nothing twice.
TEST_F(CalendarSourceTest, TextCodePage932CannotHoldIsSavedInUtf8) {
  Start();
  const std::string path = work.File("utf8.csv");
  WriteFileBytes(path, std::string(kUtf8Bom) + kScheduleCsvHeader + Line(21, "10:00", "休憩☕") + "\n");
  prompter.chosenFile = path;
  controller->OpenCommand(OpenMode::New);
  ASSERT_THAT(Subjects(Table()), ElementsAre("休憩☕"));
  Table().RecordToChange(0).SentKinds = 1;
  controller->SaveOverwriteCommand();
  EXPECT_EQ(ReadFileBytes(path).rfind(std::string(kUtf8Bom) + "予定日付", 0), 0u);
  EXPECT_NE(ReadFileBytes(path).find("休憩☕"), std::string::npos);

  controller->Shutdown();
  Start();
  ASSERT_THAT(Subjects(Table()), ElementsAre("休憩☕"));
  EXPECT_EQ(Table().Record(0).SentKinds, 1);

  // Code page 932 as long as it holds every character, also over a file that was UTF-8.
  Table().RecordToChange(0).Subject = "休憩";
  prompter.chosenFile = work.File("cp932.csv");
  controller->SaveAsCommand();
  EXPECT_EQ(ReadFileBytes(work.File("cp932.csv")).rfind("\x97\x5c\x92\xe8\x93\xfa\x95\x74", 0), 0u);
  controller->SaveOverwriteCommand();
  EXPECT_EQ(ReadFileBytes(work.File("cp932.csv")).rfind("\x97\x5c\x92\xe8\x93\xfa\x95\x74", 0), 0u);
}

// The calendar's password is its own entry of the keyring the SMTP password is in, read at start
// and written with the base settings; only a calendar on a server has one to keep.
TEST_F(CalendarSourceTest, TheCalendarPasswordIsKeptInItsOwnKeyringEntry) {
  FakeVault keyring;
  keyring.entries["CalendarPass"] = "kept";
  vault = &keyring;
  store.WriteText(kBaseSection, "ScheduleFile", "https://dav.example.jp/alice/calendar/");
  store.WriteText(kBaseSection, "CalendarUser", "alice");
  Start();
  EXPECT_EQ(state->settings.base.CalendarPass, "kept");
  EXPECT_TRUE(Logged("カレンダーのパスワードはキーリングに保管します。"));

  Settings edited = state->settings;
  edited.base.CalendarPass = "changed";
  EXPECT_TRUE(controller->SaveSettings({.base = true}, edited));
  ASSERT_TRUE(keyring.Answer(VaultAnswer::Done));
  EXPECT_EQ(keyring.entries.at("CalendarPass"), "changed");
  EXPECT_FALSE(store.Has(kBaseSection, "CalendarPass"));
  EXPECT_EQ(store.ReadText(kBaseSection, "CalendarUser", ""), "alice");

  // A schedule file has no password: the keyring is not asked, and the settings keep none.
  keyring.keys.clear();
  edited.base.ScheduleFile = work.File("plan.csv");
  edited.base.CalendarPass = "unused";
  EXPECT_TRUE(controller->SaveSettings({.base = true}, edited));
  EXPECT_TRUE(keyring.keys.empty());
  EXPECT_TRUE(keyring.pending.empty());
  EXPECT_FALSE(store.Has(kBaseSection, "CalendarPass"));
}

}  // namespace
}  // namespace yosmera::test
