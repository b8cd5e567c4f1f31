// SPDX-License-Identifier: GPL-3.0-or-later
// A crash in the middle of a whole-file write leaves its temporary file behind; the next start
// removes it from the work folder and from beside the schedule file, and nothing else.
#include <filesystem>
#include <set>

#include "controller/ControllerHarness.h"

namespace yosmera::test {
namespace {

namespace fs = std::filesystem;

class LeftoverFilesAtStartTest : public ControllerHarness {};

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename());
  }
  return names;
}

TEST_F(LeftoverFilesAtStartTest, TemporaryFilesOfCutShortWritesAreGoneAfterTheStart) {
  TempFolder documents;
  const std::string schedule = documents.File("plan.csv");
  WriteFileBytes(schedule, "");
  store.WriteText(kBaseSection, "ScheduleFile", schedule);
  WriteFileBytes(documents.File("plan.csv.yosmera-Xy12Zq"), "half a save");
  WriteFileBytes(documents.File("plan.csv.old"), "the user's");
  WriteFileBytes(work.File("ScheduleBackupData.csv.yosmera-4b8kLm"), "half a backup");
  WriteFileBytes(work.File("ScheduleBackupData.csv"), "a backup");

  Start();
  EXPECT_EQ(Names(documents.Path()), (std::set<std::string>{"plan.csv", "plan.csv.old"}));
  EXPECT_EQ(Names(work.Path()).count("ScheduleBackupData.csv.yosmera-4b8kLm"), 0u);
  EXPECT_EQ(ReadFileBytes(work.File("ScheduleBackupData.csv")), "a backup");
}

}  // namespace
}  // namespace yosmera::test
