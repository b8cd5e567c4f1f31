// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a schedule file (CSV, code page 932, or UTF-8 with a byte-order mark) into the table.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "common/Utf16Text.h"
#include "platform/Clock.h"
#include "schedule/ScheduleCsvColumn.h"
#include "schedule/ScheduleCsvWriter.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

enum class LoadMode {
  Replace = 1,  // the file's records replace the table
  Merge = 2,    // the file's records are merged into the table by start, end time and subject
  Check = 4,    // validation only: the table does not change
};

inline constexpr int kLinePieceUnits = 28927;  // a longer physical line is read as several lines

// The most a file of kMaxSchedules records can take with every text the records keep at its
// capacity, so that a larger file is refused before it is read, as one that cannot be opened. A
// unit of text takes at most 3 bytes on disk: a character in UTF-8; in code page 932 a double-byte
// character, a doubled quote and a CR LF line break take 2. Each text column adds its two quotes;
// every other column (the remark too) takes at most the width of the widest 32-bit number.
inline constexpr std::size_t kMaxBytesPerTextUnit = 3;
constexpr std::size_t TextColumnBytes(std::size_t capacity) { return 2 + (capacity - 1) * kMaxBytesPerTextUnit; }
inline constexpr std::size_t kMaxScheduleLineBytes = [] {
  const std::size_t columns = kScheduleColumns + 1;  // with the remark
  const std::size_t textBytes = 2 * TextColumnBytes(kBodyCapacity) + 3 * TextColumnBytes(kAddressCapacity);
  const std::size_t numberBytes = (columns - 5) * (std::numeric_limits<std::int32_t>::digits10 + 2);
  return textBytes + numberBytes + (columns - 1) + 2;  // the commas and CR LF
}();
// The lines of the records, the header line in UTF-8 with a byte-order mark and CR LF.
inline constexpr std::size_t kMaxScheduleFileBytes =
    kMaxSchedules * kMaxScheduleLineBytes + 3 + std::char_traits<char>::length(kScheduleCsvHeader) + 1;

// Results: 0 success; -1 the file cannot be opened or is larger than kMaxScheduleFileBytes (the
// table is unchanged), or it cannot be read to its end; -n a data error in line n (lines counted
// from 1 over every physical line, the header and anything before it included); +n line n was read
// while 1000 records were already stored (in Merge mode: the record that begins on line n is new
// and the table already holds 1000).
// In Replace and Merge mode the records committed before a failing line stay, so callers load
// through LoadScheduleFile. With pastDataCancel 1, lines whose start lies before the current minute
// are dropped, except in Check mode.
int ReadScheduleCsv(const std::string& path, ScheduleTable& table, LoadMode mode, int pastDataCancel,
                    const Clock& clock);
// The same without dropping past appointments.
int ReadScheduleCsv(const std::string& path, ScheduleTable& table, LoadMode mode);

// The send-state copy, which only this program writes, in Replace mode: its lines are read whole
// however long they are, so that every record the table can hold comes back as it was saved.
int ReadSendStateCopy(const std::string& path, ScheduleTable& table);

// A pass in `mode` that changes the table only when it succeeds; its result.
int LoadScheduleFile(const std::string& path, ScheduleTable& table, LoadMode mode, int pastDataCancel,
                     const Clock& clock);

}  // namespace yosmera
