#pragma once
// Reads a schedule file (CSV, code page 932, or UTF-8 with a byte-order mark) into the table.
#include <string>

#include "platform/Clock.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

enum class LoadMode {
  Replace = 1,  // the file's records replace the table
  Merge = 2,    // the file's records are merged into the table by start, end time and subject
  Check = 4,    // validation only: the table does not change
};

inline constexpr int kLinePieceUnits = 28927;  // a longer physical line is read as several lines

// Results: 0 success; -1 the file cannot be opened (the table is unchanged); -n a data error in
// line n (lines counted from 1 over every physical line, the header and anything before it
// included); +n line n was read while 1000 records were already stored (in Merge mode: the record
// that begins on line n is new and the table already holds 1000). In Replace and Merge mode the
// records committed before a failing line stay, so callers load through LoadScheduleFile. With
// pastDataCancel 1, lines whose start lies before the current minute are dropped, except in
// Check mode.
int ReadScheduleCsv(const std::string& path, ScheduleTable& table, LoadMode mode, int pastDataCancel,
                    const Clock& clock);
// The same without dropping past appointments.
int ReadScheduleCsv(const std::string& path, ScheduleTable& table, LoadMode mode);

// A pass in `mode` that changes the table only when it succeeds; its result.
int LoadScheduleFile(const std::string& path, ScheduleTable& table, LoadMode mode, int pastDataCancel,
                     const Clock& clock);

}  // namespace yosmera
