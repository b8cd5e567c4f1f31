// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a schedule file (CSV, code page 932, or UTF-8 with a byte-order mark) into the table.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "common/Utf16Text.h"
#include "platform/Clock.h"
#include "schedule/LoadResult.h"
#include "schedule/ScheduleCommit.h"
#include "schedule/ScheduleCsvColumn.h"
#include "schedule/ScheduleCsvWriter.h"
#include "schedule/ScheduleSource.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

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

// A schedule file as a source. The outcome: Loaded; CannotOpen when the file cannot be opened or
// is larger than kMaxScheduleFileBytes, or cannot be read to its end; DataError with the line; or
// TooMany: in Replace and Check mode the line read after kMaxSchedules records, in Merge and Update
// mode the line on which the record without room begins. Records that start before `dropBefore`
// (PastDataCancel 1: the current minute) are left out, except in Check mode.
class CsvScheduleSource final : public ScheduleSource {
 public:
  // A physical line longer than `linePieceUnits` is read as several lines.
  CsvScheduleSource(std::string path, std::optional<LocalTime> dropBefore, std::size_t linePieceUnits = kLinePieceUnits)
      : path_(std::move(path)), dropBefore_(dropBefore), linePieceUnits_(linePieceUnits) {}
  LoadResult ReadInto(ScheduleCommit& commit) override;

 private:
  const std::string path_;
  const std::optional<LocalTime> dropBefore_;
  const std::size_t linePieceUnits_;
};

// Reads the file into the table in place: in Replace and Merge mode the records committed before
// a failing line stay, so loads go through LoadSchedule, which keeps the table on a failure. With
// pastDataCancel 1, lines whose start lies before the current minute are dropped, except in Check
// mode.
LoadResult ReadScheduleCsv(const std::string& path, ScheduleTable& table, LoadMode mode, int pastDataCancel,
                           const Clock& clock);
// The same without dropping past appointments.
LoadResult ReadScheduleCsv(const std::string& path, ScheduleTable& table, LoadMode mode);

// The send-state copy, which only this program writes, in Replace mode and in place: its lines are
// read whole however long they are, so that every record the table can hold comes back as it was
// saved.
LoadResult ReadSendStateCopy(const std::string& path, ScheduleTable& table);

}  // namespace yosmera
