// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/settings/BaseSettingsModel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

TEST(BaseSettingsModel, StartOptionShowsManualForAnyUnknownValue) {
  struct Case {
    std::int32_t stored;
    int shown;
  };
  // Stored values 0 to 2 select their own button. Anything else, such as 7 or -1, selects button
  // 2, and saving writes 2 back.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{7, 2}, Case{-1, 2}}) {
    BaseSettings settings;
    settings.AutoStart = c.stored;
    // The second argument feeds the form's startAtLogin box, as the check-box test shows.
    const BaseSettingsForm form = BaseFormFromSettings(settings, false);
    for (int i = 0; i < kStartOptionCount; ++i) EXPECT_EQ(form.startOption[i], i == c.shown) << c.stored;
    ApplyBaseForm(form, settings);
    EXPECT_EQ(settings.AutoStart, c.shown) << c.stored;
  }
}

TEST(BaseSettingsModel, QuickDisplayOutsideItsChoicesShowsNoneAndStays) {
  // A stored value with no matching button leaves every button off. Saving then keeps the stored
  // value unchanged.
  for (const std::int32_t stored : {0, 1, 2, 3, 4, 5, 7, -1}) {
    BaseSettings settings;
    settings.QuickDisplayRange = stored;
    const BaseSettingsForm form = BaseFormFromSettings(settings, false);
    for (int i = 0; i < kQuickChoiceCount; ++i) EXPECT_EQ(form.quickChoice[i], i == stored) << stored;
    ApplyBaseForm(form, settings);
    EXPECT_EQ(settings.QuickDisplayRange, stored);
  }
}

TEST(BaseSettingsModel, ChosenButtonsAreSaved) {
  BaseSettings settings;
  settings.QuickDisplayRange = 7;
  BaseSettingsForm form = BaseFormFromSettings(settings, false);
  // Starting from a form with no quick button on, turning on button 3 saves 3. The second start
  // button saves AutoStart 1.
  form.quickChoice[3] = true;
  form.startOption = {false, true, false};
  ApplyBaseForm(form, settings);
  EXPECT_EQ(settings.QuickDisplayRange, 3);
  EXPECT_EQ(settings.AutoStart, 1);
}

// A check box is on exactly when the program acts on the value, and saving writes 1 or 0, so a
// stored 2 (which the program ignores) stays ignored.
TEST(BaseSettingsModel, CheckBoxesFollowWhatTheProgramDoes) {
  BaseSettings settings;
  // A stored 2 shows unchecked and is saved as 0.
  settings.DropPastAppointments = 2;
  settings.DailyReread = 1;
  settings.DeleteMailScripts = 0;
  BaseSettingsForm form = BaseFormFromSettings(settings, true);
  EXPECT_FALSE(form.dropPastAppointments);
  EXPECT_TRUE(form.dailyReread);
  EXPECT_FALSE(form.deleteMailScripts);
  EXPECT_TRUE(form.startAtLogin);
  form.deleteMailScripts = true;
  ApplyBaseForm(form, settings);
  EXPECT_EQ(settings.DropPastAppointments, 0);
  EXPECT_EQ(settings.DailyReread, 1);
  EXPECT_EQ(settings.DeleteMailScripts, 1);
}

TEST(BaseSettingsModel, PathsRoundTrip) {
  BaseSettings settings;
  settings.ScheduleFile = "/home/u/予定.CSV";
  settings.WorkFolder = "/home/u/work";
  BaseSettingsForm form = BaseFormFromSettings(settings, false);
  EXPECT_EQ(form.scheduleFile, settings.ScheduleFile);
  EXPECT_EQ(form.workFolder, settings.WorkFolder);
  // Only the edited folder changes; the untouched schedule path, with its non-ASCII name, survives
  // the round trip.
  form.workFolder = "/srv/yosmera";
  ApplyBaseForm(form, settings);
  EXPECT_EQ(settings.WorkFolder, "/srv/yosmera");
  EXPECT_EQ(settings.ScheduleFile, "/home/u/予定.CSV");
}

TEST(BaseSettingsModel, ProbeLeavesNothingBehindAndSparesAnExistingFile) {
  TempFolder folder;
  EXPECT_TRUE(ProbeWorkFolder(folder.Path()));
  // A successful probe leaves the folder empty.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

  // An existing Yosmera.$$$ keeps its content through the probe.
  WriteFileBytes(folder.File("Yosmera.$$$"), "kept");
  EXPECT_TRUE(ProbeWorkFolder(folder.Path()));
  EXPECT_EQ(ReadFileBytes(folder.File("Yosmera.$$$")), "kept");

  // Both a missing path and a plain file fail the probe.
  EXPECT_FALSE(ProbeWorkFolder(folder.File("missing")));
  WriteFileBytes(folder.File("plain"), "");
  EXPECT_FALSE(ProbeWorkFolder(folder.File("plain")));
}

}  // namespace
}  // namespace yosmera
