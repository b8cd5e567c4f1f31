// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/SelectedMail.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ViewsTestSupport.h"
#include "common/Utf16Text.h"
#include "support/RecordingDesktop.h"

namespace yosmera {
namespace {

using test::RecordingDesktop;
using test::Repeat;

// The addresses before the "?" of each URL opened: which appointment went out.
std::vector<std::string> Recipients(const std::vector<std::string>& urls) {
  std::vector<std::string> recipients;
  // Skips the URL's first seven characters and keeps the text up to the first ?. Without a ?, find
  // gives npos and substr takes the rest.
  for (const std::string& url : urls) recipients.push_back(url.substr(7, url.find('?') - 7));
  return recipients;
}

class SelectedMailTest : public test::ViewsTest {
 protected:
  // Three appointments, added out of start order; each mails to its own address.
  void SetUp() override {
    ScheduleRecord& later = Add(2024, 6, 2, 14, 0, "打合せ");
    later.EndHour = 15;
    later.EndMinute = 30;
    later.To = "later@x.jp";
    ScheduleRecord& deleted = Add(2024, 5, 1, 9, 0, "削除済み");
    deleted.Options = OptDeleted;
    deleted.To = "deleted@x.jp";
    Add(2024, 5, 20, 8, 5, "朝会").To = "morning@x.jp";
    // The list is built once here. Later table changes reach it only through another Rebuild.
    list_.Rebuild(table_);
  }

  // The same recording desktop is passed for all three roles HandOff takes.
  HandOffResult HandOff() { return list_.HandOff(table_, settings_, desktop_, desktop_, desktop_); }

  SelectedMailList list_;
  Settings settings_;
  RecordingDesktop desktop_;
};

TEST_F(SelectedMailTest, ListsEveryAppointmentInStartOrderWithNothingSelected) {
  const std::vector<std::string> expected = {
      "0001 2024/05/01 09:00-xx:xx 削除済み",
      "0002 2024/05/20 08:05-xx:xx 朝会",
      "0003 2024/06/02 14:00-15:30 打合せ",
  };
  EXPECT_EQ(list_.Lines(), expected);
  // Deleted appointments are listed and numbered too. SelectedNumber 0 means no row is selected.
  EXPECT_EQ(list_.SelectedNumber(), 0);

  list_.SelectRow(1);
  Add(2024, 5, 2, 10, 0, "追加");
  list_.Rebuild(table_);
  EXPECT_EQ(list_.Lines().size(), 4u);
  EXPECT_EQ(list_.Lines()[1], "0002 2024/05/02 10:00-xx:xx 追加");
  // Rebuild renumbers the rows and clears the earlier selection.
  EXPECT_EQ(list_.SelectedNumber(), 0);
}

TEST_F(SelectedMailTest, LongSubjectIsCutToTheLinesBuffer) {
  table_.Truncate(0);
  Add(2024, 5, 15, 12, 0, Repeat("長", 1100));
  list_.Rebuild(table_);
  ASSERT_EQ(list_.Lines().size(), 1u);
  // An 1100-character subject is cut so the whole line is 1023 UTF-16 units.
  EXPECT_EQ(Utf16Length(list_.Lines()[0]), 1023u);
}

TEST_F(SelectedMailTest, ListSelectionAndTypedNumberPickTheSameLine) {
  list_.SelectRow(2);
  // SelectedNumber is the selected row plus one, matching the four-digit number on the line.
  EXPECT_EQ(list_.SelectedNumber(), 3);
  list_.SelectRow(-1);
  EXPECT_EQ(list_.SelectedNumber(), 0);

  struct Case {
    const char* typed;
    int row;  // -1: none
  };
  // Accepted input is digits only, up to four characters with leading zeros, naming an existing
  // line. Empty text, 0, out-of-range numbers, five digits, signs, letters and spaces are
  // rejected, return -1 and clear the selection.
  const Case cases[] = {
      {"1", 0},  {"3", 2},     {"002", 1},    {"0003", 2}, {"", -1},   {"0", -1},
      {"4", -1}, {"9999", -1}, {"00002", -1}, {"-1", -1},  {"2a", -1}, {" 2", -1},
  };
  for (const Case& c : cases) {
    list_.SelectRow(0);
    EXPECT_EQ(list_.SelectTypedNumber(c.typed), c.row) << '"' << c.typed << '"';
    EXPECT_EQ(list_.SelectedNumber(), c.row + 1) << '"' << c.typed << '"';
  }
}

TEST_F(SelectedMailTest, OkHandsTheSelectedLinesAppointmentToTheMailerEachTime) {
  // With nothing selected, no URL is opened.
  EXPECT_EQ(HandOff(), HandOffResult::NoCurrentLine);
  EXPECT_TRUE(desktop_.urls.empty());

  list_.SelectRow(1);
  EXPECT_EQ(HandOff(), HandOffResult::Opened);
  // Each OK hands the appointment off again; nothing marks it as sent.
  EXPECT_EQ(HandOff(), HandOffResult::Opened);
  // Row 0 is the deleted appointment, and it is sent like any other.
  list_.SelectTypedNumber("1");  // deleted appointments go out too
  EXPECT_EQ(HandOff(), HandOffResult::Opened);
  EXPECT_EQ(Recipients(desktop_.urls), (std::vector<std::string>{"morning@x.jp", "morning@x.jp", "deleted@x.jp"}));
  EXPECT_TRUE(desktop_.messages.empty());
  // Nothing in the table changes.
  for (int i = 0; i < table_.Count(); ++i) EXPECT_EQ(table_.Record(i).SentKinds, 0) << i;
}

// A table change after Rebuild makes the list stale: another count, a changed subject, or other
// records of the same count. A stale list refuses to hand off.
TEST_F(SelectedMailTest, OkDoesNothingOnAListOlderThanTheTable) {
  struct Case {
    const char* name;
    std::function<void()> load;
  };
  const Case cases[] = {
      {"one more", [this] { Add(2024, 5, 2, 10, 0, "追加"); }},
      {"one less", [this] { table_.Truncate(2); }},
      {"as many, another subject", [this] { table_.RecordToChange(2).Subject = "夕会"; }},
      {"as many, other appointments",
       [this] {
         table_.Truncate(0);
         for (const int day : {3, 4, 5}) Add(2024, 7, day, 9, 0, "別の予定");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table_.Truncate(0);
    // Each case starts from a fresh three-record table and a list rebuilt from it.
    SetUp();
    list_.SelectRow(1);
    c.load();
    // The selection made before the change no longer counts.
    EXPECT_EQ(HandOff(), HandOffResult::NoCurrentLine);
    EXPECT_TRUE(desktop_.urls.empty());
    // The rebuild after the load makes OK work again.
    list_.Rebuild(table_);
    // Rebuild cleared the selection, so it is made again before OK.
    list_.SelectRow(1);
    EXPECT_EQ(HandOff(), HandOffResult::Opened);
    desktop_.urls.clear();
  }
}

TEST_F(SelectedMailTest, ReminderSentWhileTheListIsOpenKeepsItCurrent) {
  list_.SelectRow(2);
  // Changing only SentKinds on another record leaves the list current, so OK still works.
  table_.RecordToChange(0).SentKinds = kNothingMoreToSend;
  EXPECT_EQ(HandOff(), HandOffResult::Opened);
  EXPECT_EQ(Recipients(desktop_.urls), std::vector<std::string>{"later@x.jp"});
}

}  // namespace
}  // namespace yosmera
