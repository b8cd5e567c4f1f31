// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/Outbox.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "common/FolderPath.h"
#include "common/FormatText.h"
#include "common/StoredNames.h"
#include "common/TextFile.h"

namespace yosmera {
namespace {

// One line's capacity, used both to format a line and as the read limit for each line of the file.
constexpr std::size_t kLineUnits = 128;
// A channel id is read back with at most this many characters; a longer one would spill into the
// next field and the line would be dropped.
constexpr std::size_t kChannelIdLength = 11;

// Keys are written as 16 hex digits and the kind as an unsigned number, the widths ParseLine reads
// back.
std::string LineOf(const OutboxEntry& entry) {
  const std::string run = RunIdText(entry.run);
  if (const auto* reminder = std::get_if<ReminderInFlight>(&entry.mail)) {
    return FormatText(kLineUnits, "R %s %s %016" PRIx64 " %016" PRIx64 " %u %d\n", run.c_str(), entry.channel.c_str(),
                      reminder->appointment, reminder->mergeKey, unsigned{reminder->kind}, reminder->failures);
  }
  const auto& summary = std::get<SummaryInFlight>(entry.mail);
  return FormatText(kLineUnits, "S %s %s %d %d %d\n", run.c_str(), entry.channel.c_str(),
                    static_cast<int>(summary.period), summary.dailyRun, summary.again ? 1 : 0);
}

// The counts of 8 and 7 require every field, and the trailing %c must catch the newline right
// after the last number, so a line cut short or carrying extra text is dropped.
std::optional<OutboxEntry> ParseLine(const std::string& line) {
  char type = 0;
  char run[17] = "";
  char channel[kChannelIdLength + 1] = "";
  char end = 0;
  OutboxEntry entry;
  if (line.starts_with("R ")) {
    ReminderInFlight reminder;
    unsigned kind = 0;
    if (std::sscanf(line.c_str(), "%c %16s %11s %16" SCNx64 " %16" SCNx64 " %u %d%c", &type, run, channel,
                    &reminder.appointment, &reminder.mergeKey, &kind, &reminder.failures, &end) != 8) {
      return std::nullopt;
    }
    reminder.kind = static_cast<NoticeKind>(kind);
    entry.mail = reminder;
  } else if (line.starts_with("S ")) {
    SummaryInFlight summary;
    int period = 0;
    int again = 0;
    if (std::sscanf(line.c_str(), "%c %16s %11s %d %d %d%c", &type, run, channel, &period, &summary.dailyRun, &again,
                    &end) != 7) {
      return std::nullopt;
    }
    summary.period = static_cast<Period>(period);
    summary.again = again != 0;
    entry.mail = summary;
  } else {
    return std::nullopt;
  }
  // The run text passes the scan as any 16 characters; ParseRunId decides whether it names a run.
  const std::optional<RunId> id = ParseRunId(run);
  if (end != '\n' || !id) return std::nullopt;
  entry.run = *id;
  entry.channel = channel;
  return entry;
}

}  // namespace

const OutboxEntry* Outbox::Find(const std::string& channel) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&channel](const OutboxEntry& entry) { return entry.channel == channel; });
  return found == entries_.end() ? nullptr : &*found;
}

// Removing first keeps at most one entry per channel.
void Outbox::Put(OutboxEntry entry) {
  Remove(entry.channel);
  entries_.push_back(std::move(entry));
}

void Outbox::Remove(const std::string& channel) {
  std::erase_if(entries_, [&channel](const OutboxEntry& entry) { return entry.channel == channel; });
}

std::string Outbox::FilePath(const std::string& folder) {
  return PathInFolder(folder, std::string(kSendStateFileName) + "." + kOutboxSuffix);
}

void Outbox::Load(const std::string& folder) {
  entries_.clear();
  ReadListFile(FilePath(folder), kLineUnits, [this](const std::string& line) {
    // Going through Put, a file holding two lines for one channel keeps the later one; lines
    // ParseLine rejects are skipped.
    if (std::optional<OutboxEntry> entry = ParseLine(line)) Put(*std::move(entry));
  });
}

// Lines are written in list order, one per entry.
WriteOutcome Outbox::Save(const std::string& folder) const {
  std::string text;
  for (const OutboxEntry& entry : entries_) text += LineOf(entry);
  return SaveListFile(folder, FilePath(folder), text);
}

}  // namespace yosmera
