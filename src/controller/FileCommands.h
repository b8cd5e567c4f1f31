// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading and saving schedule files: the user's open and save commands and the external update
// message another program sends.
#include <cstdint>
#include <string>

#include "controller/AppContext.h"
#include "controller/ScheduleLoader.h"
#include "platform/Prompter.h"

namespace yosmera {

enum class OpenMode { New, Add, Update };

class FileCommands {
 public:
  FileCommands(AppContext& context, Prompter& prompter, ScheduleLoader& loader)
      : context_(context), prompter_(prompter), loader_(loader) {}

  void OpenCommand(OpenMode mode);
  void SaveOverwriteCommand();
  void SaveAsCommand();
  // Another program asked for a re-read of the configured schedule file.
  void OnExternalUpdate(std::uint32_t value);
  // An update message that was not well formed: logged, never acted on.
  void OnMalformedUpdate(const std::string& reason);

  // The file the last open or save-as named; the target of the overwrite command.
  const std::string& CurrentScheduleFile() const { return currentScheduleFile_; }

 private:
  AppContext& context_;
  Prompter& prompter_;
  ScheduleLoader& loader_;
  std::string currentScheduleFile_;
};

}  // namespace yosmera
