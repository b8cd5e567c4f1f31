// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes the table as a schedule file: code page 932, CR LF, one data line per appointment.
// UTF-8 with a byte-order mark instead where code page 932 would lose text, and over a file that
// was UTF-8, so that the user's file stays in the encoding it came in.
#include <string>

#include "common/AtomicFile.h"
#include "platform/SettingsStore.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

enum class RecordOrder {
  ByStart,     // OrderByStart; every file the user sees
  TableOrder,  // the table's own order; the send-state copy, whose flag lines follow it
};

inline constexpr const char* kScheduleCsvHeader =
    "予定日付,開始時刻,終了時刻,件名,本文,予定日時,予定日,１日前,指定日数前,指定時間前,前日数,前時間,"
    "予備１,予備２,オプション設定,To,Cc,Bcc,備考\n";

// The file is replaced whole through a temporary file; one that cannot be written is left as it
// was. On success the table is marked saved (MarkScheduleSaved).
WriteOutcome WriteScheduleCsv(ScheduleTable& table, const std::string& path, SettingsStore& store,
                              RecordOrder order = RecordOrder::ByStart, FileAccess access = FileAccess::Keep);

// After the table was written as a schedule file of any form: LoadMark is cleared in every record
// and ScheduleDataSave = 1 is stored in the "ScheduleControl" section.
void MarkScheduleSaved(ScheduleTable& table, SettingsStore& store);

}  // namespace yosmera
