// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a load of a schedule source came to, for the caller to report.
#include <string>
#include <utility>
#include <vector>

namespace yosmera {

enum class LoadStatus {
  Loaded,
  Unchanged,   // a feed unchanged since the last load over the same window: the table stays as that load left it
  CannotOpen,  // the file cannot be opened, is larger than a schedule file can be, or cannot be read to its end
  DataError,   // a data error in `line`
  TooMany,     // `line` was read with the table full; 0 for a source without lines
  Unreadable,  // the source gave no records, for `reason`: a text that is no calendar, a fetch that failed
};

struct LoadResult {
  LoadStatus status = LoadStatus::Loaded;
  // Lines are counted from 1 over every physical line of a file, the header and anything before it
  // included.
  int line = 0;
  std::string reason;  // CannotOpen, DataError and Unreadable: why, in the user's words
  // What the source has to say whatever the outcome (alarms it could not map, events it left out),
  // as log lines.
  std::vector<std::string> logLines;

  static LoadResult Loaded() { return {}; }
  static LoadResult CannotOpen(std::string reason) { return {LoadStatus::CannotOpen, 0, std::move(reason), {}}; }
  static LoadResult DataError(int line, std::string reason) {
    return {LoadStatus::DataError, line, std::move(reason), {}};
  }
  static LoadResult TooMany(int line) { return {LoadStatus::TooMany, line, {}, {}}; }
  static LoadResult Unreadable(std::string reason) { return {LoadStatus::Unreadable, 0, std::move(reason), {}}; }

  // The table holds what the source holds.
  bool Succeeded() const { return status == LoadStatus::Loaded || status == LoadStatus::Unchanged; }
  bool operator==(const LoadResult&) const = default;
};

}  // namespace yosmera
