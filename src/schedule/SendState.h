#pragma once
// What has been sent survives a restart: the table is kept in the work folder as a schedule file
// in its own order, beside a flag file with one line "%04x" of SentKinds per record. After each
// reminder the one line of that record is rewritten in place.
#include <cstdint>
#include <string>

#include "platform/SettingsStore.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

inline constexpr const char* kSendStateFileName = "$$$_ScheduleSaveData.csv";
inline constexpr const char* kSendStateFlagSuffix = "usSndFlag";

// The pair of files in one folder, and whether the flag file on disk belongs to the table.
class SendStateFiles {
 public:
  explicit SendStateFiles(std::string folder = {}) : folder_(std::move(folder)) {}

  // The pair moves to another folder; single-line updates wait for the next save there.
  void SetFolder(const std::string& folder);
  const std::string& Folder() const { return folder_; }
  std::string CopyPath() const;
  std::string FlagPath() const;

  // 0; -1 when the copy cannot be written, -2 when the flag file cannot be written. Both files are
  // replaced whole. When either fails, single-line updates stop until the next save succeeds, so
  // they never land in a file that belongs to another state.
  int SaveSendState(ScheduleTable& table, SettingsStore& store);

  // 0; -1 when the copy is missing or has a data error (the table holds what was read before it);
  // -2 when the flag file cannot be read (every record keeps SentKinds 0). Records without a flag
  // line keep 0.
  int RestoreSendState(ScheduleTable& table);

  // Sets SentKinds of record `index` and rewrites its line of the flag file. 0, or -1 when the flag
  // file cannot be written (the mark in memory stays; the next save writes it).
  int StoreSentKinds(ScheduleTable& table, std::uint16_t sentKinds, int index) const;

 private:
  std::string folder_;
  bool flagFileMatchesTable_ = false;
};

}  // namespace yosmera
