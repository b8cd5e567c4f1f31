// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The script host's own record of a run, in the channel's result log before its failure line. It
// tells how far a mail got, also to a later run of the program when the program was ended while the
// host ran. Each step is one line, on the disk before the host goes on:
//   "#started <run>"        the host runs the run the program named; nothing has gone out yet
//   "#data-end"             the whole message went to the server; the end of the data follows now
//   "#handed-over <reply>"  the server took the message: its reply to the end of the data
//   "#end <code>"           the host's exit code, just before it ends
// Every other line is the run's failure line (at most one, written before "#end").
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace yosmera {

// The host's option that names the run to record: "yosmera-mailscript --progress RUN SCRIPT".
inline constexpr const char* kProgressOption = "--progress";

// Names one run of the host, so that its lines are never taken for those of another.
using RunId = std::uint64_t;

// A run id no other run has: random, never 0.
RunId NewRunId();
// 16 lowercase hexadecimal digits, as the host takes it on its command line.
std::string RunIdText(RunId run);
std::optional<RunId> ParseRunId(std::string_view text);

// Where the host writes its lines, through to the disk; empty: nowhere.
using ProgressRecorder = std::function<void(const std::string& line)>;

// The lines, each with its line feed.
std::string StartedLine(RunId run);
std::string DataEndLine();
std::string HandedOverLine(std::string_view reply);
std::string EndLine(int exitCode);

// What the result log of a run holds.
struct HostProgress {
  bool started = false;  // the log is the run's own: its first line names it
  bool dataEnd = false;
  bool handedOver = false;
  std::optional<int> endCode;  // the host ended by itself with this code
  // The first other line, with its line feed, at most 255 units; empty when that line is no text.
  std::optional<std::string> failureLine;
};

// Reads the result log at `path` as a record of `run`. A missing log says the run never started;
// so does one that names another run, which tells nothing else of this one either. A log whose
// host never ran (it could not be started) still gives its failure line.
HostProgress ReadHostProgress(const std::string& path, RunId run);

}  // namespace yosmera
