// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/settings/BaseSettingsModel.h"

#include <cstdio>

#include "common/FolderPath.h"
#include "views/settings/FormValues.h"

namespace yosmera {
namespace {

constexpr const char* kProbeFileName = "Yosmera.$$$";

// The index of the first button that is on; `none` when no button is.
template <std::size_t Count>
std::int32_t FirstOn(const std::array<bool, Count>& buttons, std::int32_t none) {
  for (std::size_t i = 0; i < Count; ++i) {
    if (buttons[i]) return static_cast<std::int32_t>(i);
  }
  return none;
}

}  // namespace

BaseSettingsForm BaseFormFromSettings(const BaseSettings& settings, bool startAtLogin) {
  BaseSettingsForm form;
  form.pastDataCancel = IsOn(settings.PastDataCancel);
  form.dataAutoRead = IsOn(settings.DataAutoRead);
  form.scheduleFile = settings.ScheduleFile;
  form.tempDir = settings.TempDir;
  form.tempFileDelete = IsOn(settings.TempFileDelete);
  form.startOption[static_cast<std::size_t>(StartOptionOf(settings.AutoStart))] = true;
  if (settings.QuickDispSchedule >= 0 && settings.QuickDispSchedule < kQuickChoiceCount) {
    form.quickChoice[settings.QuickDispSchedule] = true;
  }
  form.startAtLogin = startAtLogin;
  return form;
}

void ApplyBaseForm(const BaseSettingsForm& form, BaseSettings& settings) {
  settings.ScheduleFile = form.scheduleFile;
  settings.PastDataCancel = FlagValue(form.pastDataCancel);
  settings.DataAutoRead = FlagValue(form.dataAutoRead);
  settings.TempDir = form.tempDir;
  settings.TempFileDelete = FlagValue(form.tempFileDelete);
  settings.AutoStart = FirstOn(form.startOption, static_cast<int>(StartOption::Manual));
  settings.QuickDispSchedule = FirstOn(form.quickChoice, settings.QuickDispSchedule);
}

bool ProbeWorkFolder(const std::string& folder) {
  const std::string probe = PathInFolder(folder, kProbeFileName);
  if (std::FILE* created = std::fopen(probe.c_str(), "wx")) {
    std::fclose(created);
    std::remove(probe.c_str());
    return true;
  }
  std::FILE* existing = std::fopen(probe.c_str(), "a");
  if (!existing) return false;
  std::fclose(existing);
  return true;
}

}  // namespace yosmera
