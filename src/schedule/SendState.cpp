#include "schedule/SendState.h"

#include <cstdio>
#include <cstdlib>

#include "common/FormatText.h"
#include "common/TextFile.h"
#include "schedule/ScheduleCsvReader.h"
#include "schedule/ScheduleCsvWriter.h"
#include "settings/Settings.h"

namespace yosmera {
namespace {

constexpr long kFlagLineBytes = 6;  // four digits, CR, LF
constexpr std::size_t kFlagLineUnits = 64;

std::string CopyPath(const std::string& folder) { return PathInFolder(folder, kSendStateFileName); }

std::string FlagPath(const std::string& folder) {
  return PathInFolder(folder, std::string(kSendStateFileName) + "." + kSendStateFlagSuffix);
}

std::string FlagLine(std::uint16_t sentKinds) { return FormatText(kFlagLineUnits, "%04x\n", sentKinds); }

}  // namespace

int SaveSendState(const std::string& folder, ScheduleTable& table, SettingsStore& store) {
  table.StateFilePath.clear();
  if (WriteScheduleCsv(table, CopyPath(folder), store, RecordOrder::TableOrder, FileAccess::OwnerOnly) != 0) {
    return -1;  // the old pair stays together
  }
  std::string flags;
  for (int k = 0; k < table.Count(); ++k) flags += FlagLine(table.Record(k).SentKinds);
  if (!WriteTextFile(FlagPath(folder), flags, FileAccess::OwnerOnly)) return -2;
  table.StateFilePath = FlagPath(folder);
  return 0;
}

int RestoreSendState(const std::string& folder, ScheduleTable& table) {
  if (ReadScheduleCsv(CopyPath(folder), table, LoadMode::Replace) < 0) return -1;
  table.StateFilePath = FlagPath(folder);
  TextFileReader flags;
  if (!flags.Open(table.StateFilePath)) return -2;
  std::string line;
  for (int k = 0; k < table.Count(); ++k) {
    if (flags.ReadPiece(kFlagLineUnits, line) == ReadResult::EndOfFile) break;
    table.Record(k).SentKinds = static_cast<std::uint16_t>(std::strtoul(line.c_str(), nullptr, 16));
  }
  return 0;
}

int StoreSentKinds(ScheduleTable& table, std::uint16_t sentKinds, int index) {
  if (index < 0 || index >= table.Count()) return -1;
  table.Record(index).SentKinds = sentKinds;
  if (table.StateFilePath.empty()) return -1;
  std::FILE* file = std::fopen(table.StateFilePath.c_str(), "r+b");
  if (!file) return -1;
  const std::string bytes = EncodeTextForDisk(FlagLine(sentKinds));
  const bool written = std::fseek(file, index * kFlagLineBytes, SEEK_SET) == 0 &&
                       std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written ? 0 : -1;
}

}  // namespace yosmera
