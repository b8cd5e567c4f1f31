// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/settings/BaseSettingsModel.h"

#include <cstdio>

#include "common/FolderPath.h"
#include "common/StoredNames.h"
#include "common/Utf16Text.h"
#include "views/settings/FormValues.h"

namespace yosmera {
namespace {

// The index of the first button that is on; `none` when no button is.
template <std::size_t Count>
std::int32_t FirstOn(const std::array<bool, Count>& buttons, std::int32_t none) {
  // Scans in index order, so when several buttons are on, the lowest index wins.
  for (std::size_t i = 0; i < Count; ++i) {
    if (buttons[i]) return static_cast<std::int32_t>(i);
  }
  return none;
}

}  // namespace

BaseSettingsForm BaseFormFromSettings(const BaseSettings& settings, bool startAtLogin) {
  BaseSettingsForm form;
  form.dropPastAppointments = IsOn(settings.DropPastAppointments);
  form.dailyReread = IsOn(settings.DailyReread);
  form.scheduleFile = settings.ScheduleFile;
  form.calendarUser = settings.CalendarUser;
  form.calendarPass = settings.CalendarPass;
  form.lookAheadDays = settings.LookAheadDays;
  form.workFolder = settings.WorkFolder;
  form.deleteMailScripts = IsOn(settings.DeleteMailScripts);
  // The StartOptionOf result indexes startOption directly, so exactly one start button is on.
  form.startOption[static_cast<std::size_t>(StartOptionOf(settings.AutoStart))] = true;
  // An out-of-range stored value turns no quick choice button on. ApplyBaseForm then falls back to
  // that stored value, so it is kept.
  if (settings.QuickDisplayRange >= 0 && settings.QuickDisplayRange < kQuickChoiceCount) {
    form.quickChoice[settings.QuickDisplayRange] = true;
  }
  form.startAtLogin = startAtLogin;
  return form;
}

void ApplyBaseForm(const BaseSettingsForm& form, BaseSettings& settings) {
  settings.ScheduleFile = form.scheduleFile;
  // Only the account name and password are cut to kAccountCapacity; the paths and the other fields
  // are stored as the form holds them.
  settings.CalendarUser = CutToCapacity(form.calendarUser, kAccountCapacity);
  settings.CalendarPass = CutToCapacity(form.calendarPass, kAccountCapacity);
  settings.LookAheadDays = form.lookAheadDays;
  settings.DropPastAppointments = FlagValue(form.dropPastAppointments);
  settings.DailyReread = FlagValue(form.dailyReread);
  settings.WorkFolder = form.workFolder;
  settings.DeleteMailScripts = FlagValue(form.deleteMailScripts);
  // With no start button on, Manual is stored.
  settings.AutoStart = FirstOn(form.startOption, static_cast<int>(StartOption::Manual));
  settings.QuickDisplayRange = FirstOn(form.quickChoice, settings.QuickDisplayRange);
}

// "wx" creates the probe only when it does not exist yet. A probe created here is removed again,
// so a successful test leaves the folder as it was.
bool ProbeWorkFolder(const std::string& folder) {
  const std::string probe = PathInFolder(folder, kWorkFolderProbeName);
  if (std::FILE* created = std::fopen(probe.c_str(), "wx")) {
    std::fclose(created);
    std::remove(probe.c_str());
    return true;
  }
  // A probe that already exists is opened for appending, which tests writing without truncating
  // it. Any other failure to open gives false.
  std::FILE* existing = std::fopen(probe.c_str(), "a");
  if (!existing) return false;
  std::fclose(existing);
  return true;
}

}  // namespace yosmera
