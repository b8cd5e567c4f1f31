// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/HostProgress.h"

#include <charconv>
#include <random>

#include "common/TextFile.h"

namespace yosmera {
namespace {

constexpr std::string_view kStarted = "#started ";
constexpr std::string_view kDataEnd = "#data-end";
constexpr std::string_view kHandedOver = "#handed-over";
constexpr std::string_view kEnd = "#end ";
// Pieces are read at this many units, which also bounds the failure line that HostProgress keeps.
constexpr std::size_t kLineUnits = 255;

// Strips any run of trailing CR and LF, so lines ending in CR LF compare like LF lines.
std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// The whole text must be a decimal number: "" or "3x" gives nothing, and endCode stays empty.
std::optional<int> ParseCode(std::string_view text) {
  int code = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return code;
}

// Reads on to the end of a line longer than the piece already read.
void SkipRestOfLine(TextFileReader& log, const std::string& piece) {
  // Reads into a copy so the caller's line keeps its first piece; the loop stops at a piece ending
  // with a line feed or when no further piece is read.
  std::string rest = piece;
  while (!rest.ends_with('\n') && log.ReadPiece(kLineUnits, rest) == ReadResult::Piece) {
  }
}

}  // namespace

RunId NewRunId() {
  std::random_device device;
  // The range starts at 1, so 0 never comes out; ParseRunId rejects 0 to match.
  std::uniform_int_distribution<RunId> any(1);
  return any(device);
}

std::string RunIdText(RunId run) {
  static constexpr char kDigits[] = "0123456789abcdef";
  // Fixed width with leading zeros, most significant digit first: run 0x2a gives
  // "000000000000002a".
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, run >>= 4) text[static_cast<std::size_t>(i)] = kDigits[run & 0xF];
  return text;
}

std::optional<RunId> ParseRunId(std::string_view text) {
  RunId run = 0;
  // Exactly 16 digits are needed; from_chars with base 16 also takes uppercase digits.
  if (text.size() != 16) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), run, 16);
  if (error != std::errc() || end != text.data() + text.size() || run == 0) return std::nullopt;
  return run;
}

std::string StartedLine(RunId run) { return std::string(kStarted) + RunIdText(run) + "\n"; }

std::string DataEndLine() { return std::string(kDataEnd) + "\n"; }

std::string HandedOverLine(std::string_view reply) {
  std::string line(kHandedOver);
  if (!reply.empty()) {
    line += ' ';
    // Only the reply's first line goes in, without its line end.
    line += WithoutLineEnd(reply.substr(0, reply.find('\n')));
  }
  line += '\n';
  return line;
}

std::string EndLine(int exitCode) { return std::string(kEnd) + std::to_string(exitCode) + "\n"; }

HostProgress ReadHostProgress(const std::string& path, RunId run) {
  HostProgress progress;
  TextFileReader log;
  // A log that cannot be opened leaves every field unset, which reads as a run that never started.
  if (!log.Open(path)) return progress;
  std::string line;
  // `first` is true for the first piece only, even when that piece is invalid text, so a
  // "#started" line after it no longer counts.
  for (bool first = true;; first = false) {
    const ReadResult read = log.ReadPiece(kLineUnits, line);
    if (read == ReadResult::EndOfFile) break;
    if (read == ReadResult::InvalidText) {
      // An unreadable line records an empty failure line only when none was kept yet.
      if (!progress.failureLine) progress.failureLine = std::string();
      continue;
    }
    // Without this, the tail of a line longer than 255 units would be read as a line of its own.
    SkipRestOfLine(log, line);
    const std::string_view text = WithoutLineEnd(line);
    if (first && text.starts_with(kStarted)) {
      // A log of another run gives an empty record, the same as a missing log.
      if (ParseRunId(text.substr(kStarted.size())) != run) return HostProgress{};
      progress.started = true;
    } else if (progress.started && text == kDataEnd) {
      progress.dataEnd = true;
    } else if (progress.started && text.starts_with(kHandedOver)) {
      progress.handedOver = true;
    } else if (progress.started && text.starts_with(kEnd)) {
      progress.endCode = ParseCode(text.substr(kEnd.size()));
    } else if (!progress.failureLine) {
      progress.failureLine = line;
    }
  }
  return progress;
}

}  // namespace yosmera
