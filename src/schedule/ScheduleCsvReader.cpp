// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleCsvReader.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "common/FormatText.h"
#include "common/TextFile.h"
#include "common/UiText.h"
#include "common/Utf16Text.h"
#include "schedule/ScheduleCsvColumn.h"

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

// Why a schedule file cannot be read, for the user.
std::string CannotReadReason(const TextFileReader& file) {
  if (file.Error() == EFBIG) {
    return FormatText(kSubjectCapacity, UiText("ファイルが大きすぎます。(%zuバイトまで)"), kMaxScheduleFileBytes);
  }
  // A FIFO or a device: one would wait for a writer for ever, the other never end.
  if (file.Error() == EINVAL) return UiText("通常のファイルではないため読み込めません。");
  return FormatText(kSubjectCapacity, UiText("ファイルを開けません。(%s)"), std::strerror(file.Error()));
}

class ScheduleCsvParser {
 public:
  ScheduleCsvParser(ScheduleCommit& commit, const Calendar& calendar, std::optional<LocalTime> dropBefore,
                    std::size_t linePieceUnits)
      : commit_(commit),
        calendar_(calendar),
        dropBefore_(commit.Mode() == LoadMode::Check ? std::nullopt : dropBefore),
        linePieceUnits_(linePieceUnits) {}

  LoadResult Read(TextFileReader& file) {
    std::string piece;
    int lineNo = 0;
    for (;;) {
      const ReadResult read = file.ReadPiece(linePieceUnits_, piece);
      if (read == ReadResult::EndOfFile && file.ReadFailed()) return LoadResult::CannotOpen(CannotReadReason(file));
      if (read == ReadResult::EndOfFile) break;
      ++lineNo;
      // Text that is not valid in the file's encoding is never taken in garbled.
      if (read == ReadResult::InvalidText)
        return LoadResult::DataError(lineNo, UiText("文字コードが正しくありません。"));
      // The line's text ends at a NUL character, as a C string would.
      const std::string_view line = std::string_view(piece).substr(0, piece.find('\0'));
      if (line.empty()) return LoadResult::DataError(lineNo, UiText("空の行です。"));
      if (!commit_.HasRoom()) return LoadResult::TooMany(lineNo);
      if (!inQuote_) recordLine_ = lineNo;
      if (!headerSeen_) {
        headerSeen_ = line.find(kHeaderMark) != std::string_view::npos;
        continue;
      }
      if (const std::optional<ColumnError> error = ScanLine(line)) {
        return LoadResult::DataError(lineNo, ColumnErrorText(*error));
      }
      if (noRoom_) return LoadResult::TooMany(recordLine_);
    }
    // A quoted field left open at the end would otherwise lose the record without a word.
    if (inQuote_) return LoadResult::DataError(lineNo, UiText("「\"」で始まる項目が閉じられていません。"));
    return LoadResult::Loaded();
  }

 private:
  // Splits a line into columns, continuing a quoted field left open on the line before. Nothing
  // when every column is right.
  std::optional<ColumnError> ScanLine(std::string_view line) {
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
          return std::nullopt;
        }
        if (r + 1 < line.size() && line[r + 1] == '"') {
          AppendToField(line.substr(p, r + 1 - p));  // a doubled quote stands for one
          p = r + 2;
          continue;
        }
        AppendToField(line.substr(p, r - p));
        inQuote_ = false;
        if (const std::optional<ColumnError> error = CompleteColumn(field_)) return error;
        if (column_ == kScheduleColumns) return FinishRecord(std::nullopt);
        const std::size_t c = line.find(',', r);
        if (c == std::string_view::npos) return FinishRecord(line.substr(r + 1));
        p = c + 1;
        continue;
      }
      const std::size_t c = line.find(',', p);
      const std::size_t q = firstQuote();
      if (c != std::string_view::npos && (q == std::string_view::npos || c < q)) {
        if (const std::optional<ColumnError> error = CompleteColumn(line.substr(p, c - p))) return error;
        if (column_ == kScheduleColumns) return FinishRecord(std::nullopt);
        p = c + 1;
      } else if (q != std::string_view::npos && (q == p || q + 1 >= line.size() || line[q + 1] != '"')) {
        inQuote_ = true;  // the text before the quote is dropped
        field_.clear();
        fieldUnits_.reset();
        p = q + 1;
      } else if (q != std::string_view::npos && c != std::string_view::npos) {
        // A doubled quote inside an unquoted column: the quotes stay as they stand.
        if (const std::optional<ColumnError> error = CompleteColumn(line.substr(p, c - p))) return error;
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

  std::optional<ColumnError> CompleteColumn(std::string_view text) {
    return ParseScheduleColumn(calendar_, column_++, text, work_);
  }

  // Ends the record; `rest` is the text of a last column that no comma closed.
  std::optional<ColumnError> FinishRecord(std::optional<std::string_view> rest) {
    const int columns = column_;
    column_ = 0;
    if (dropBefore_ && columns >= 7 && StartsBefore(work_.Start, *dropBefore_)) {
      return std::nullopt;
    }
    if (rest) {
      column_ = columns;
      const std::optional<ColumnError> error = CompleteColumn(rest->substr(0, rest->find('\n')));
      column_ = 0;
      if (error) return error;
    }
    noRoom_ = !commit_.Take(std::move(work_));
    return std::nullopt;
  }

  ScheduleCommit& commit_;
  const Calendar& calendar_;
  const std::optional<LocalTime> dropBefore_;
  const std::size_t linePieceUnits_;
  bool headerSeen_ = false;
  int recordLine_ = 0;   // the line the current record began on
  bool noRoom_ = false;  // the commit found no room for the record just read
  ScheduleRecord work_;
  int column_ = 0;  // columns completed on the current record
  bool inQuote_ = false;
  std::string field_;
  std::optional<std::size_t> fieldUnits_;  // the field's units, once counted
};

LoadResult ReadInPlace(const std::string& path, ScheduleTable& table, LoadMode mode,
                       std::optional<LocalTime> dropBefore) {
  ScheduleCommit commit(table, mode);
  LoadResult result = CsvScheduleSource(path, dropBefore).ReadInto(commit);
  if (result.Succeeded()) commit.Finish();
  return result;
}

}  // namespace

LoadResult CsvScheduleSource::ReadInto(ScheduleCommit& commit) {
  TextFileReader file;
  if (!file.Open(path_, kMaxScheduleFileBytes)) return LoadResult::CannotOpen(CannotReadReason(file));
  commit.Begin();
  return ScheduleCsvParser(commit, commit.Table().Calendar(), dropBefore_, linePieceUnits_).Read(file);
}

LoadResult ReadScheduleCsv(const std::string& path, ScheduleTable& table, LoadMode mode, int pastDataCancel,
                           const Clock& clock) {
  return ReadInPlace(path, table, mode, pastDataCancel == 1 ? std::optional(clock.Now()) : std::nullopt);
}

LoadResult ReadScheduleCsv(const std::string& path, ScheduleTable& table, LoadMode mode) {
  return ReadInPlace(path, table, mode, std::nullopt);
}

LoadResult ReadSendStateCopy(const std::string& path, ScheduleTable& table) {
  ScheduleCommit commit(table, LoadMode::Replace);
  return CsvScheduleSource(path, std::nullopt, std::numeric_limits<std::size_t>::max()).ReadInto(commit);
}

}  // namespace yosmera
