// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading and saving schedule files: the user's open and save commands and the external update
// message another program sends.
#include <cstdint>
#include <string>

#include "controller/ScheduleLoader.h"
#include "log/EventLog.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "schedule/ScheduleTable.h"
#include "settings/Settings.h"

namespace yosmera {

enum class OpenMode { New, Add, Update };

class FileCommands {
 public:
  struct Uses {
    const Settings& settings;  // the configured schedule file
    CalendarSupport calendars;
    ScheduleTable& table;
    SettingsStore& store;
    const Clock& clock;  // the stamp of a calendar file
    EventLog& log;
    Prompter& prompter;
    ScheduleLoader& loader;
  };
  explicit FileCommands(const Uses& uses) : uses_(uses) {}

  void OpenCommand(OpenMode mode);
  void SaveOverwriteCommand();
  void SaveAsCommand();
  // Another program asked for a re-read of the configured schedule file.
  void OnExternalUpdate(std::uint32_t value);
  // Reads the configured schedule file as an update (backup, merge, drop what it no longer holds,
  // save): for the external update, and at a start that finds the file changed after the send
  // state was saved.
  void UpdateFromScheduleFile();
  // An update message that was not well formed: logged, never acted on.
  void OnMalformedUpdate(const std::string& reason);

  // The file the last open or save-as named; the target of the overwrite command.
  const std::string& CurrentScheduleFile() const { return currentScheduleFile_; }

 private:
  // The choosers start in the folder of the current schedule file, else in the work folder.
  std::string ChooserStart() const;
  // Writes the table to the file; false (told) when it could not.
  bool Save(const std::string& path);

  Uses uses_;
  std::string currentScheduleFile_;
};

}  // namespace yosmera
