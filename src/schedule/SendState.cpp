#include "schedule/SendState.h"

#include <cstdio>
#include <cstdlib>

#include "common/FormatText.h"
#include "common/FolderPath.h"
#include "common/TextFile.h"
#include "schedule/ScheduleCsvReader.h"
#include "schedule/ScheduleCsvWriter.h"

namespace yosmera {
namespace {

constexpr long kFlagLineBytes = 6;  // four digits, CR, LF
constexpr std::size_t kFlagLineUnits = 64;

std::string FlagLine(std::uint16_t sentKinds) { return FormatText(kFlagLineUnits, "%04x\n", sentKinds); }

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

int SendStateFiles::SaveSendState(ScheduleTable& table, SettingsStore& store) {
  flagFileMatchesTable_ = false;
  if (WriteScheduleCsv(table, CopyPath(), store, RecordOrder::TableOrder, FileAccess::OwnerOnly) != 0) {
    return -1;  // the old pair stays together
  }
  std::string flags;
  for (int k = 0; k < table.Count(); ++k) flags += FlagLine(table.Record(k).SentKinds);
  if (!WriteTextFile(FlagPath(), flags, FileAccess::OwnerOnly)) return -2;
  flagFileMatchesTable_ = true;
  return 0;
}

int SendStateFiles::RestoreSendState(ScheduleTable& table) {
  flagFileMatchesTable_ = false;
  if (ReadScheduleCsv(CopyPath(), table, LoadMode::Replace) < 0) return -1;
  flagFileMatchesTable_ = true;
  TextFileReader flags;
  if (!flags.Open(FlagPath())) return -2;
  std::string line;
  for (int k = 0; k < table.Count(); ++k) {
    if (flags.ReadPiece(kFlagLineUnits, line) == ReadResult::EndOfFile) break;
    table.Record(k).SentKinds = static_cast<std::uint16_t>(std::strtoul(line.c_str(), nullptr, 16));
  }
  return 0;
}

int SendStateFiles::StoreSentKinds(ScheduleTable& table, std::uint16_t sentKinds, int index) const {
  if (index < 0 || index >= table.Count()) return -1;
  table.Record(index).SentKinds = sentKinds;
  if (!flagFileMatchesTable_) return -1;
  std::FILE* file = std::fopen(FlagPath().c_str(), "r+b");
  if (!file) return -1;
  const std::string bytes = EncodeTextForDisk(FlagLine(sentKinds));
  const bool written = std::fseek(file, index * kFlagLineBytes, SEEK_SET) == 0 &&
                       std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written ? 0 : -1;
}

}  // namespace yosmera
