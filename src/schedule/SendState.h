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

// 0; -1 when the copy cannot be written, -2 when the flag file cannot be written. Both files are
// replaced whole. When either fails the table forgets the flag file's path, so single-line updates
// never land in a file that belongs to another state; the next save writes everything.
int SaveSendState(const std::string& folder, ScheduleTable& table, SettingsStore& store);

// 0; -1 when the copy is missing or has a data error (the table holds what was read before it);
// -2 when the flag file cannot be read (every record keeps SentKinds 0). Records without a flag
// line keep 0.
int RestoreSendState(const std::string& folder, ScheduleTable& table);

// Sets SentKinds of record `index` and rewrites its line of the flag file. 0, or -1 when the flag
// file cannot be written (the mark in memory stays; the next save writes it).
int StoreSentKinds(ScheduleTable& table, std::uint16_t sentKinds, int index);

}  // namespace yosmera
