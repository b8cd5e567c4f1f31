// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/SendState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "common/AtomicFile.h"
#include "common/ContentHash.h"
#include "common/FileOperationHook.h"
#include "common/FolderPath.h"
#include "common/FormatText.h"
#include "common/TextFile.h"
#include "schedule/ScheduleCsvReader.h"
#include "schedule/ScheduleCsvWriter.h"

namespace yosmera {
namespace {

constexpr long kFlagLineBytes = 6;  // four digits, CR, LF
constexpr std::size_t kFlagLineUnits = 64;

std::string FlagLine(std::uint16_t sentKinds) { return FormatText(kFlagLineUnits, "%04x\n", sentKinds); }

// What a flag file's last line says of the copy it belongs to.
struct Stamp {
  std::uint64_t copyHash = 0;
  int count = 0;
  bool operator==(const Stamp&) const = default;
};

std::string StampLine(const Stamp& stamp) {
  return FormatText(kFlagLineUnits, "#%016" PRIx64 " %d\n", stamp.copyHash, stamp.count);
}

std::optional<Stamp> ParseStampLine(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  Stamp stamp;
  char end = 0;
  if (std::sscanf(line.c_str(), "#%16" SCNx64 " %d%c", &stamp.copyHash, &stamp.count, &end) != 2) {
    return std::nullopt;
  }
  return stamp;
}

// The hash of the file's bytes; nothing when it cannot be read.
std::optional<std::uint64_t> HashOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  ContentHash hash;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    hash.AddBytes(std::string_view(buffer, static_cast<std::size_t>(in.gcount())));
  }
  return hash.Value();
}

// A flag file as read: its flag lines, and the stamp line after them (none in a file of an earlier
// version).
struct FlagFile {
  std::vector<std::uint16_t> flags;
  std::optional<Stamp> stamp;
};

// Nothing when the file cannot be read.
std::optional<FlagFile> ReadFlagFile(const std::string& path) {
  TextFileReader reader;
  if (!reader.Open(path)) return std::nullopt;
  FlagFile file;
  std::string line;
  while (reader.ReadPiece(kFlagLineUnits, line) != ReadResult::EndOfFile) {
    if (line.starts_with('#')) {
      file.stamp = ParseStampLine(line);
    } else if (!file.stamp) {
      file.flags.push_back(static_cast<std::uint16_t>(std::strtoul(line.c_str(), nullptr, 16)));
    }
  }
  return file;
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

}  // namespace

void SendStateFiles::SetFolder(const std::string& folder) {
  if (folder == folder_) return;
  folder_ = folder;
  flagFileMatchesTable_ = false;
}

std::string SendStateFiles::CopyPath() const { return PathInFolder(folder_, kSendStateFileName); }

std::string SendStateFiles::FlagPath() const {
  return PathInFolder(folder_, std::string(kSendStateFileName) + "." + kSendStateFlagSuffix);
}

std::string SendStateFiles::NewCopyPath() const { return CopyPath() + ".new"; }

std::string SendStateFiles::NewFlagPath() const { return FlagPath() + ".new"; }

WriteOutcome SendStateFiles::SaveSendState(ScheduleTable& table, SettingsStore& store) {
  flagFileMatchesTable_ = false;
  // Until the first rename the old pair stays together on disk.
  const WriteOutcome copy =
      WriteScheduleCsv(table, NewCopyPath(), store, RecordOrder::TableOrder, FileAccess::OwnerOnly);
  if (!copy.Ok()) return copy;
  const std::optional<std::uint64_t> copyHash = HashOfFile(NewCopyPath());
  if (!copyHash) return WriteOutcome::Failed(errno);
  std::string flags;
  for (int k = 0; k < table.Count(); ++k) flags += FlagLine(table.Record(k).SentKinds);
  flags += StampLine(Stamp{*copyHash, table.Count()});
  if (const WriteOutcome written = WriteTextFile(NewFlagPath(), flags, FileAccess::OwnerOnly); !written.Ok()) {
    return written;
  }
  // The commit: from the first rename on, a start completes the pair with the second.
  CountFileOperation();
  if (std::rename(NewCopyPath().c_str(), CopyPath().c_str()) != 0) return WriteOutcome::Failed(errno);
  CountFileOperation();
  if (std::rename(NewFlagPath().c_str(), FlagPath().c_str()) != 0) return WriteOutcome::Failed(errno);
  flagFileMatchesTable_ = true;
  return SyncFolder(folder_);
}

void SendStateFiles::CompleteInterruptedSave() const {
  CountFileOperation();
  std::remove(NewCopyPath().c_str());  // a save that never reached its commit
  if (!Exists(NewFlagPath())) return;
  const std::optional<FlagFile> flags = ReadFlagFile(NewFlagPath());
  const std::optional<std::uint64_t> copyHash = HashOfFile(CopyPath());
  CountFileOperation();
  if (flags && flags->stamp && copyHash && flags->stamp->copyHash == *copyHash) {
    std::rename(NewFlagPath().c_str(), FlagPath().c_str());
  } else {
    std::remove(NewFlagPath().c_str());
  }
  (void)SyncFolder(folder_);  // the next save syncs it again; a start goes on either way
}

RestoreOutcome SendStateFiles::RestoreSendState(ScheduleTable& table) {
  flagFileMatchesTable_ = false;
  CompleteInterruptedSave();
  if (::access(CopyPath().c_str(), F_OK) != 0 && errno == ENOENT) return RestoreOutcome::NothingSaved;
  // One record too many is no reason to give up the state of those read before it.
  const LoadStatus read = ReadSendStateCopy(CopyPath(), table).status;
  if (read == LoadStatus::CannotOpen || read == LoadStatus::DataError) return RestoreOutcome::CopyUnreadable;
  const std::optional<FlagFile> flags = ReadFlagFile(FlagPath());
  if (!flags) {
    flagFileMatchesTable_ = true;  // the next mark finds no file; the next save writes one
    return RestoreOutcome::FlagsUnreadable;
  }
  if (flags->stamp && !(*flags->stamp == Stamp{HashOfFile(CopyPath()).value_or(0), table.Count()})) {
    return RestoreOutcome::FlagsOfAnotherCopy;
  }
  const int lines = std::min(table.Count(), static_cast<int>(flags->flags.size()));
  for (int k = 0; k < lines; ++k) table.RecordToChange(k).SentKinds = flags->flags[static_cast<std::size_t>(k)];
  flagFileMatchesTable_ = true;
  return RestoreOutcome::Restored;
}

bool SendStateFiles::ChangedSinceSave(const std::string& path) const {
  struct stat copy {};
  struct stat file {};
  if (::stat(CopyPath().c_str(), &copy) != 0 || ::stat(path.c_str(), &file) != 0) return false;
  if (file.st_mtim.tv_sec != copy.st_mtim.tv_sec) return file.st_mtim.tv_sec > copy.st_mtim.tv_sec;
  return file.st_mtim.tv_nsec > copy.st_mtim.tv_nsec;
}

bool SendStateFiles::StoreSentKinds(ScheduleTable& table, std::uint16_t sentKinds, int index) const {
  if (index < 0 || index >= table.Count()) return false;
  table.RecordToChange(index).SentKinds = sentKinds;
  if (!flagFileMatchesTable_) return false;
  const int fd = ::open(FlagPath().c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const std::string bytes = EncodeTextForDisk(FlagLine(sentKinds));
  CountFileOperation();
  // Through to the disk: a sent mark lost in a power cut would send the reminder again.
  const bool written =
      ::pwrite(fd, bytes.data(), bytes.size(), index * kFlagLineBytes) == static_cast<ssize_t>(bytes.size()) &&
      ::fdatasync(fd) == 0;
  return ::close(fd) == 0 && written;
}

}  // namespace yosmera
