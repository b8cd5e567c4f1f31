// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/DataDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewsTestSupport.h"
#include "common/Utf16Text.h"
#include "schedule/DueSearch.h"

namespace yosmera {
namespace {

using test::Lines;
using test::Repeat;

TEST(DataDisplay, MethodColumnShowsWaitingSentAndSettingsSentKinds) {
  // These are the record's own five kinds, which fill positions 1 to 5 as circled digits while
  // waiting and as full-width digits once sent.
  constexpr std::uint16_t kAllOwn = JustTime | SchDay | DayBefore | RecordSetDay | RecordSetTime;
  struct Case {
    std::uint16_t methods;
    std::uint16_t sent;
    std::uint16_t options;
    const char* column;
  };
  // In the first case, JustTime is both a method and sent, so position 1 shows a full-width 1.
  // DayBefore is a method not yet sent, so position 3 shows a circled 3. Roman numerals appear for
  // settings kinds that were sent, 個 marks OptIndividual, and 削除 replaces positions 3 and 4.
  const Case cases[] = {
      {JustTime | DayBefore, JustTime, 0, "１－③－－－"},
      {0, SchDay | SetTime, 0, "－Ⅱ－－Ⅴ－"},
      {RecordSetTime, 0, OptIndividual, "－－－－⑤個"},
      {JustTime | SchDay, 0, OptDeleted, "－－削除－－"},
      {kAllOwn, 0, 0, "①②③④⑤－"},
      {kAllOwn, kAllOwn, 0, "１２３４５－"},
      {0, JustTime | SchDay | DayBefore | SetDay | SetTime, 0, "ⅠⅡⅢⅣⅤ－"},
      // Positions 4 and 5 tell of the settings' kinds only; the record's own kinds sent without
      // being its methods any more show nothing.
      {0, RecordSetDay | RecordSetTime, 0, "－－－－－－"},
      {0, 0, 0, "－－－－－－"},
  };
  for (const Case& c : cases) {
    ScheduleRecord record;
    record.Methods = c.methods;
    record.SentKinds = c.sent;
    record.Options = c.options;
    // The three input values are printed on failure so the failing case can be identified.
    EXPECT_EQ(MethodColumn(record), c.column) << c.methods << "/" << c.sent << "/" << c.options;
  }
}

class DataDisplayTest : public test::ViewsTest {};

// With no records the text is empty, not a lone line feed.
TEST_F(DataDisplayTest, AnEmptyTableShowsNothing) { EXPECT_EQ(BuildDataDisplayText(table_), ""); }

TEST_F(DataDisplayTest, ListsEveryAppointmentInStartOrderWithItsAddresses) {
  ScheduleRecord& later = Add(2024, 6, 2, 14, 0, "打合せ");
  later.EndHour = 15;
  later.EndMinute = 30;
  later.Methods = RecordSetDay | RecordSetTime;
  later.LeadDays = 3;
  later.LeadMinutes = 90;
  later.To = "to@example.com";
  later.Cc = "cc@example.com";
  later.Bcc = "bcc@example.com";
  ScheduleRecord& earlier = Add(2024, 5, 1, 9, 0, "削除済み");
  earlier.Options = OptDeleted;

  // The deleted record was added second but comes first, since numbering follows start time.
  // LeadDays 3 prints as 03 and LeadMinutes 90 as 090. A missing end time prints as xx:xx.
  const std::vector<std::string> expected = {
      "0001 2024/05/01 09:00-xx:xx －－削除－－ 00 000 削除済み  To:  Cc:  Bcc:",
      "0002 2024/06/02 14:00-15:30 －－－④⑤－ 03 090 打合せ  To:to@example.com  Cc:cc@example.com  "
      "Bcc:bcc@example.com",
  };
  const std::string text = BuildDataDisplayText(table_);
  EXPECT_EQ(Lines(text), expected);
  // Every line, the last included, ends in a line feed.
  EXPECT_EQ(text.back(), '\n');
}

TEST_F(DataDisplayTest, OverlongRecordAndAddressPartsAreCutToTheirBuffers) {
  ScheduleRecord& record = Add(2024, 5, 15, 12, 0, Repeat("長", 2000));
  record.To = std::string(1500, 't');
  const std::vector<std::string> lines = Lines(BuildDataDisplayText(table_));
  ASSERT_EQ(lines.size(), 1u);
  const std::string head = "0001 2024/05/15 12:00-xx:xx －－－－－－ 00 000 ";
  const std::string recordPart = head + Repeat("長", 1023 - static_cast<int>(Utf16Length(head)));
  // The record part is capped at 1023 UTF-16 units. Each 長 is one unit, so the head's units plus
  // the count of 長 total 1023. The address part is then "  To:" (5 units) plus 1017 t's plus the
  // feed, which also comes to 1023.
  ASSERT_EQ(lines[0].substr(0, recordPart.size()), recordPart);
  // The address part and its line feed fill the 1023 units of its own buffer.
  EXPECT_EQ(lines[0].substr(recordPart.size()), "  To:" + std::string(1022 - 5, 't'));
}

}  // namespace
}  // namespace yosmera
