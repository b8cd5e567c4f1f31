// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The schedule data display: the whole table as fixed-width text in start order, one line per
// appointment with its reminder methods and which of them went out. Deleted appointments show too.
#include <string>

#include "common/UiText.h"
#include "schedule/ScheduleRecord.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

inline constexpr const char* kDataDisplayTitle = UiText("スケジュールデータ表示");
inline constexpr const char* kDataDisplayHeader =
    UiText("No.  予定       開始  終了  予定通知方法 日 分  件名                                     通知先");
inline constexpr const char* kDataDisplayLegend = UiText(
    "通知方法　①：予定日時　②：予定日　③：１日前　④：指定日数前　⑤：指定時間前　個：通知方法個別\n"
    "　　　　　　　　　　　　　　　　　　　　　　　　日：前日数　　　分：前時間（分）");

// Six full-width characters: positions 1..5 for the kinds 1, 2, 4, 8 and 16, each "－" when unset,
// circled while the record's own method waits, a full-width digit once it went out, a Roman numeral
// when the settings' kind went out instead (32 and 64 for positions 4 and 5); position 6 "個" for
// OptIndividual. "－－削除－－" for a deleted record.
std::string MethodColumn(const ScheduleRecord& record);

// One line per appointment in start order, numbered from 1, LF line ends; empty for an empty table.
std::string BuildDataDisplayText(const ScheduleTable& table);

}  // namespace yosmera
