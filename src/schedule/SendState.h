// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What has been sent survives a restart: the table is kept in the work folder as a schedule file
// in its own order, beside a flag file with one line "%04x" of SentKinds per record. After each
// reminder the one line of that record is rewritten in place.
//
// The two files are one state. The flag file ends with a line "#<stamp> <count>" that names the
// copy it belongs to (a hash of the copy's bytes) and its number of records. A save writes the new
// copy and the new flag file under other names first and then renames them into place, copy first;
// a start finds a pair cut in two by a crash between the renames and completes it, or drops the
// unfinished one, so the pair on disk is always one that was saved together. The folder is synced
// after the renames, so that a power cut after a save cannot bring back the pair before it.
#include <cstdint>
#include <string>

#include "common/StoredNames.h"
#include "common/WriteOutcome.h"
#include "platform/SettingsStore.h"
#include "schedule/ScheduleTable.h"

namespace yosmera {

enum class RestoreOutcome {
  Restored,
  NothingSaved,        // no copy in the folder (a first start): the table stays empty
  CopyUnreadable,      // the copy cannot be read or has a data error: the table holds what was read before it
  FlagsUnreadable,     // the flag file cannot be read: every record keeps SentKinds 0
  FlagsOfAnotherCopy,  // the flag file names another copy or another count: every record keeps SentKinds 0
};

// The pair of files in one folder, and whether the flag file on disk belongs to the table.
class SendStateFiles {
 public:
  explicit SendStateFiles(std::string folder = {}) : folder_(std::move(folder)) {}

  // The pair moves to another folder; single-line updates wait for the next save there.
  void SetFolder(const std::string& folder);
  const std::string& Folder() const { return folder_; }
  std::string CopyPath() const;
  std::string FlagPath() const;

  // When the copy or the flag file cannot be written, the pair on disk stays the one saved before,
  // and single-line updates stop until the next save succeeds, so they never land in a file that
  // belongs to another state.
  WriteOutcome SaveSendState(ScheduleTable& table, SettingsStore& store);

  // A flag file of an earlier version has no stamp line; its records without a flag line keep 0.
  RestoreOutcome RestoreSendState(ScheduleTable& table);

  // Whether the file at `path` was changed after the copy on disk was saved (false when either is
  // missing): what a load of it brought then never reached the pair.
  bool ChangedSinceSave(const std::string& path) const;

  // Sets SentKinds of record `index` and rewrites its line of the flag file, through to the disk.
  // False when the flag file cannot be written (the mark in memory stays; the next save writes it).
  bool StoreSentKinds(ScheduleTable& table, std::uint16_t sentKinds, int index) const;

 private:
  std::string NewCopyPath() const;
  std::string NewFlagPath() const;
  // A crash between the two renames of a save left a new copy beside the old flag file: the new
  // flag file, still under its other name, is put in place when it names the copy, else dropped.
  void CompleteInterruptedSave() const;

  std::string folder_;
  bool flagFileMatchesTable_ = false;
};

}  // namespace yosmera
