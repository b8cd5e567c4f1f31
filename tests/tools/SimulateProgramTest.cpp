// SPDX-License-Identifier: GPL-3.0-or-later
// yosmera-simulate as users run it: its settings in the user's INI file, a code page 932 schedule,
// the log on standard output.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

namespace fs = std::filesystem;

class SimulateProgramTest : public ::testing::Test {
 protected:
  SimulateProgramTest() {
    fs::create_directories(home_.File("work"));
    fs::create_directories(home_.File("config/Orvanix"));
    test::WriteFileBytes(home_.File("config/Orvanix/yosmera.ini"),
                         "[BaseSet]\n"
                         "TempDir=" +
                             home_.File("work") +
                             "\n"
                             "DataAutoRead=1\n"
                             "PastDataCancel=1\n"
                             "[MailComSet]\n"
                             "FromAddress=yosmera@example.jp\n"
                             "[NoticeMathod]\n"
                             "DayScheduleTime=480\n"
                             "SendDayBefore=1\n"
                             "SendSetTime=1\n"
                             "SendSetTimeCount=30\n"
                             "SendNextWeekSchedule=1\n"
                             "WeekScheduleSendDay=5\n"
                             "SendNowDaySchedule=1\n");
  }

  // Runs the program in the home folder with only that home's settings in sight.
  test::ProgramResult Run(const std::vector<std::string>& args) {
    return test::RunProgram(YOSMERA_SIMULATE_PROGRAM, args, home_.Path(),
                            {{"HOME", home_.Path()},
                             {"XDG_CONFIG_HOME", home_.File("config")},
                             {"XDG_CONFIG_DIRS", home_.File("no-system-config")}});
  }

  // Every file under the home with its size and modification time.
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Snapshot() const {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home_.Path())) {
      files[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    }
    return files;
  }

  test::TempFolder home_;
  test::TempFolder streams_;
};

// A week with a multi-line body, an individual appointment whose body names an attachment
// without quotes, a deleted one, and the power off from Thursday 07:00 to Friday 08:30.
TEST_F(SimulateProgramTest, PrintsTheWholeLogAndWritesNothing) {
  const auto before = Snapshot();
  const test::ProgramResult result =
      Run({"--from", "2024/06/03", "--to", "2024/06/09", "--schedule", test::FixturePath("simulator/week.csv"),
           "--power-off", "2024/06/06 07:00-2024/06/07 08:30"});

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, test::ReadFileBytes(test::FixturePath("simulator/week_log.txt")));
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(SimulateProgramTest, FailuresGoToStandardErrorWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--from", "2024/06/03", "--to", "2024/06/02", "--schedule", test::FixturePath("simulator/week.csv")},
       "終了日付が開始日付より前の日になっています。\n"},
      {{"--from", "2024/06/03", "--to", "2024/06/03", "--schedule", test::FixturePath("schedule/data_error_line6.csv")},
       "スケジュールデータエラー　行番号=6\n"},
  };
  for (const Case& c : cases) {
    const test::ProgramResult result = Run(c.args);
    EXPECT_EQ(result.status, 2) << c.err;
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace yosmera
