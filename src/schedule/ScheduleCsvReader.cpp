// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleCsvReader.h"

#include <optional>
#include <string_view>
#include <utility>

#include "common/TextFile.h"
#include "common/Utf16Text.h"
#include "schedule/ScheduleCsvColumn.h"
#include "schedule/ScheduleMerge.h"

namespace yosmera {
namespace {

constexpr std::string_view kHeaderMark = "予定日時";
constexpr std::size_t kQuotedFieldUnits = 28927;

bool StartsBefore(const LocalTime& start, const LocalTime& now) {
  if (start.year != now.year) return start.year < now.year;
  if (start.month != now.month) return start.month < now.month;
  if (start.monthDay != now.monthDay) return start.monthDay < now.monthDay;
  if (start.hour != now.hour) return start.hour < now.hour;
  return start.minute < now.minute;
}

class ScheduleCsvParser {
 public:
  ScheduleCsvParser(ScheduleTable& table, LoadMode mode, std::optional<LocalTime> dropBefore,
                    std::size_t linePieceUnits)
      : table_(table), mode_(mode), dropBefore_(dropBefore), linePieceUnits_(linePieceUnits) {}

  int Read(TextFileReader& file) {
    if (mode_ != LoadMode::Check) {
      for (int k = 0; k < table_.Count(); ++k) table_.RecordToChange(k).Options &= ~LoadMark;
    }
    const int result = ReadLines(file);
    if (mode_ == LoadMode::Replace && stored_ < 0) table_.Truncate(0);
    return result;
  }

 private:
  int ReadLines(TextFileReader& file) {
    std::string piece;
    int lineNo = 0;
    for (;;) {
      const ReadResult read = file.ReadPiece(linePieceUnits_, piece);
      if (read == ReadResult::EndOfFile && file.ReadFailed()) return -1;
      if (read == ReadResult::EndOfFile) break;
      ++lineNo;
      // Text that is not valid in the file's encoding is never taken in garbled.
      if (read == ReadResult::InvalidText) return -lineNo;
      // The line's text ends at a NUL character, as a C string would.
      const std::string_view line = std::string_view(piece).substr(0, piece.find('\0'));
      if (line.empty()) return -lineNo;
      // A merge counts against the table it makes: a record it only updates takes no room.
      if (mode_ != LoadMode::Merge && stored_ >= kMaxSchedules) return lineNo;
      if (!inQuote_) recordLine_ = lineNo;
      if (stored_ < 0) {
        if (line.find(kHeaderMark) != std::string_view::npos) StartAfterHeader();
        continue;
      }
      if (ScanLine(line) != 0) return -lineNo;
      if (tableFull_) return recordLine_;
    }
    // A quoted field left open at the end would otherwise lose the record without a word.
    return inQuote_ ? -lineNo : 0;
  }

  void StartAfterHeader() {
    stored_ = mode_ == LoadMode::Merge ? table_.Count() : 0;
    if (mode_ == LoadMode::Replace) table_.Truncate(0);
  }

  // Splits a line into columns, continuing a quoted field left open on the line before.
  // Returns 0, or a column error.
  int ScanLine(std::string_view line) {
    std::size_t p = 0;
    // The first quote at or after p: searched again only once p has passed it, not for every column.
    std::size_t quote = line.find('"');
    const auto firstQuote = [&] {
      if (quote != std::string_view::npos && quote < p) quote = line.find('"', p);
      return quote;
    };
    for (;;) {
      if (inQuote_) {
        const std::size_t r = firstQuote();
        if (r == std::string_view::npos) {
          AppendToField(line.substr(p));  // line break included; the field goes on
          return 0;
        }
        if (r + 1 < line.size() && line[r + 1] == '"') {
          AppendToField(line.substr(p, r + 1 - p));  // a doubled quote stands for one
          p = r + 2;
          continue;
        }
        AppendToField(line.substr(p, r - p));
        inQuote_ = false;
        if (const int error = CompleteColumn(field_)) return error;
        if (column_ == kScheduleColumns) return FinishRecord(std::nullopt);
        const std::size_t c = line.find(',', r);
        if (c == std::string_view::npos) return FinishRecord(line.substr(r + 1));
        p = c + 1;
        continue;
      }
      const std::size_t c = line.find(',', p);
      const std::size_t q = firstQuote();
      if (c != std::string_view::npos && (q == std::string_view::npos || c < q)) {
        if (const int error = CompleteColumn(line.substr(p, c - p))) return error;
        if (column_ == kScheduleColumns) return FinishRecord(std::nullopt);
        p = c + 1;
      } else if (q != std::string_view::npos && (q == p || q + 1 >= line.size() || line[q + 1] != '"')) {
        inQuote_ = true;  // the text before the quote is dropped
        field_.clear();
        fieldUnits_.reset();
        p = q + 1;
      } else if (q != std::string_view::npos && c != std::string_view::npos) {
        // A doubled quote inside an unquoted column: the quotes stay as they stand.
        if (const int error = CompleteColumn(line.substr(p, c - p))) return error;
        if (column_ == kScheduleColumns) return FinishRecord(std::nullopt);
        p = c + 1;
      } else {
        return FinishRecord(line.substr(p));
      }
    }
  }

  // A quoted field keeps at most kQuotedFieldUnits units. A unit takes at least one byte, so they
  // are counted only once the field's bytes could pass that number.
  void AppendToField(std::string_view text) {
    if (!fieldUnits_ && field_.size() + text.size() <= kQuotedFieldUnits) {
      field_.append(text);
      return;
    }
    if (!fieldUnits_) fieldUnits_ = Utf16Length(field_);
    const std::size_t units = Utf16Length(text);
    if (*fieldUnits_ + units <= kQuotedFieldUnits) {
      field_.append(text);
      *fieldUnits_ += units;
      return;
    }
    field_.append(text.substr(0, PrefixBytesForUnits(text, kQuotedFieldUnits - *fieldUnits_)));
    fieldUnits_ = kQuotedFieldUnits;
  }

  int CompleteColumn(std::string_view text) { return ParseScheduleColumn(table_.Calendar(), column_++, text, work_); }

  // Ends the record; `rest` is the text of a last column that no comma closed.
  int FinishRecord(std::optional<std::string_view> rest) {
    const int columns = column_;
    column_ = 0;
    if (dropBefore_ && mode_ != LoadMode::Check && columns >= 7 && StartsBefore(work_.Start, *dropBefore_)) {
      return 0;
    }
    if (rest) {
      column_ = columns;
      const int error = CompleteColumn(rest->substr(0, rest->find('\n')));
      column_ = 0;
      if (error != 0) return error;
    }
    Commit();
    return 0;
  }

  void Commit() {
    switch (mode_) {
      case LoadMode::Replace: table_.Append(std::move(work_)); break;
      case LoadMode::Merge: {
        const int match = MergeIntoExisting(work_, table_, stored_);
        if (match >= 0) {
          table_.RecordToChange(match).Options |= LoadMark;
          return;
        }
        work_.Options |= LoadMark;
        tableFull_ = !table_.Append(std::move(work_));
        break;
      }
      case LoadMode::Check: break;
    }
    ++stored_;
  }

  ScheduleTable& table_;
  const LoadMode mode_;
  const std::optional<LocalTime> dropBefore_;
  const std::size_t linePieceUnits_;
  int stored_ = -1;         // records stored so far; -1 until the header is seen
  int recordLine_ = 0;      // the line the current record began on
  bool tableFull_ = false;  // a merge found a new record with no room left for it
  ScheduleRecord work_;
  int column_ = 0;  // columns completed on the current record
  bool inQuote_ = false;
  std::string field_;
  std::optional<std::size_t> fieldUnits_;  // the field's units, once counted
};

int Read(const std::string& path, ScheduleTable& table, LoadMode mode, std::optional<LocalTime> dropBefore,
         std::size_t linePieceUnits = kLinePieceUnits) {
  TextFileReader file;
  if (!file.Open(path, kMaxScheduleFileBytes)) return -1;
  return ScheduleCsvParser(table, mode, dropBefore, linePieceUnits).Read(file);
}

}  // namespace

int ReadScheduleCsv(const std::string& path, ScheduleTable& table, LoadMode mode, int pastDataCancel,
                    const Clock& clock) {
  return Read(path, table, mode, pastDataCancel == 1 ? std::optional(clock.Now()) : std::nullopt);
}

int ReadScheduleCsv(const std::string& path, ScheduleTable& table, LoadMode mode) {
  return Read(path, table, mode, std::nullopt);
}

int ReadSendStateCopy(const std::string& path, ScheduleTable& table) {
  return Read(path, table, LoadMode::Replace, std::nullopt, std::numeric_limits<std::size_t>::max());
}

int LoadScheduleFile(const std::string& path, ScheduleTable& table, LoadMode mode, int pastDataCancel,
                     const Clock& clock) {
  // One pass into a scratch table, taken over only on success: the table stays as it was on any
  // error, also on one a merge meets half way through the file.
  ScheduleTable scratch = table;
  const int result = ReadScheduleCsv(path, scratch, mode, pastDataCancel, clock);
  if (result == 0) table = std::move(scratch);
  return result;
}

}  // namespace yosmera
