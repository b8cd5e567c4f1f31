// SPDX-License-Identifier: GPL-3.0-or-later
// Every program's command line as users meet it: --help and --version answer on standard output
// with status 0, a refused argument is named with its reason on standard error with status 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

namespace fs = std::filesystem;

// Each program is known by the name it prints and the path of its built executable, taken from a
// macro supplied at build time.
struct Program {
  std::string name;
  std::string path;
};

// The tests pick programs by position: 0 headless, 1 simulate, 2 update, 3 mailscript, 4 desktop,
// so the order here must stay.
const Program kPrograms[] = {
    {"yosmera-headless", YOSMERA_HEADLESS}, {"yosmera-simulate", YOSMERA_SIMULATE},
    {"yosmera-update", YOSMERA_UPDATE},     {"yosmera-mailscript", YOSMERA_MAILSCRIPT},
    {"yosmera", YOSMERA_DESKTOP},
};

// The programs run in an empty home of their own, so that nothing they might create goes unseen.
class ProgramCommandLineTest : public ::testing::Test {
 protected:
  // Only the runtime folder is made; the config and data folders named in Run are left absent, so
  // any program that creates them changes HomeContents.
  ProgramCommandLineTest() {
    fs::create_directory(home_.File("run"));
    fs::permissions(home_.File("run"), fs::perms::owner_all);  // as a session's runtime folder is
  }

  // Each run has the home as working directory, HOME and the XDG folders inside it, and the Qt
  // offscreen platform so the desktop program can start without a real display.
  test::ProgramResult Run(const Program& program, const std::vector<std::string>& args) {
    return test::RunProgram(program.path, args, home_.Path(),
                            {{"HOME", home_.Path()},
                             {"XDG_CONFIG_HOME", home_.File("config")},
                             {"XDG_DATA_HOME", home_.File("data")},
                             {"XDG_RUNTIME_DIR", home_.File("run")},
                             {"QT_QPA_PLATFORM", "offscreen"}});
  }

  // Every path under the home.
  std::vector<std::string> HomeContents() const {
    std::vector<std::string> paths;
    // The walk includes the run folder itself, so even an untouched home yields one entry.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home_.Path())) {
      paths.push_back(entry.path().string());
    }
    return paths;
  }

  test::TempFolder home_;
};

TEST_F(ProgramCommandLineTest, HelpPrintsTheUsageAndVersionTheNameAndVersion) {
  // One snapshot covers all ten runs, so a file left by any program shows up in the single
  // comparison at the end.
  const auto before = HomeContents();
  for (const Program& program : kPrograms) {
    // Each program gets --help and --version in separate runs; args[0] tells the expectations
    // apart.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"}}) {
      const test::ProgramResult result = Run(program, args);
      EXPECT_EQ(result.status, 0) << program.name << " " << args[0];
      EXPECT_EQ(result.err, "") << program.name << " " << args[0];
      if (args[0] == "--version") {
        // The version answer is exactly the name, one space, YOSMERA_VERSION and a single line
        // break, with nothing else.
        EXPECT_EQ(result.out, program.name + " " + YOSMERA_VERSION + "\n");
      } else {
        // rfind with position 0 only matches at the start, so this checks that the output begins
        // with the usage heading and the program's name.
        EXPECT_EQ(result.out.rfind("使い方: " + program.name, 0), 0u) << result.out;
        EXPECT_NE(result.out.find("--version"), std::string::npos) << result.out;
      }
    }
  }
  // Answering started nothing: the headless runner took no lock and made no folder or settings.
  EXPECT_EQ(HomeContents(), before);
}

TEST_F(ProgramCommandLineTest, TheHeadlessRunnerAnswersHelpEvenAfterStart) {
  // --help must win even when it follows --start; the exact usage line shows the optional --start
  // form.
  const test::ProgramResult result = Run(kPrograms[0], {"--start", "--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out.rfind("使い方: yosmera-headless [--start]\n", 0), 0u) << result.out;
  // A directory_iterator that equals the end iterator means the run folder is empty, which is how
  // the absence of a lock is seen.
  EXPECT_EQ(fs::directory_iterator(home_.File("run")), fs::directory_iterator()) << "a lock was taken";
}

TEST_F(ProgramCommandLineTest, ABadArgumentIsNamedWithItsReason) {
  // program is a reference into kPrograms, which outlives the loop, so no copy is needed.
  struct Case {
    const Program& program;
    std::vector<std::string> args;
    std::string complaint;  // the first line on standard error
  };
  const Program& headless = kPrograms[0];
  const Program& simulate = kPrograms[1];
  const Program& update = kPrograms[2];
  const Program& mailscript = kPrograms[3];
  const Program& desktop = kPrograms[4];
  const Case cases[] = {
      {headless, {"--bogus"}, "yosmera-headless: --bogus: 不明なオプションです"},
      {headless, {"--start", "now"}, "yosmera-headless: now: 余分な引数です"},
      {simulate,
       {"--from", "2024/13/01", "--to", "2024/12/31"},
       "yosmera-simulate: --from 2024/13/01: 存在しない日付です"},
      {simulate, {"--from", "2024/12/01"}, "yosmera-simulate: --to: 指定が必要です"},
      {simulate, {"--from", "2024/12/01", "--to"}, "yosmera-simulate: --to: 値がありません"},
      {simulate,
       {"--from", "2024/12/01", "--to", "2024/12/02", "--power-off", "2024/12/01"},
       "yosmera-simulate: --power-off 2024/12/01: "
       "範囲は \"YYYY/MM/DD HH:MM-YYYY/MM/DD HH:MM\" の形で書きます"},
      {simulate, {"-x"}, "yosmera-simulate: -x: 不明なオプションです"},
      {update, {"0x1G"}, "yosmera-update: 0x1G: 10 進数か 0x で始まる 16 進数の、32 ビットに収まる数ではありません"},
      {update,
       {"4294967296"},
       "yosmera-update: 4294967296: 10 進数か 0x で始まる 16 進数の、32 ビットに収まる数ではありません"},
      {update, {"1", "2"}, "yosmera-update: 2: 余分な引数です"},
      {update, {"--now"}, "yosmera-update: --now: 不明なオプションです"},
      {mailscript, {}, "yosmera-mailscript: スクリプトのファイルを指定してください"},
      {mailscript, {"a.vbs", "b.vbs"}, "yosmera-mailscript: b.vbs: 余分な引数です"},
      {mailscript, {"--verbose", "a.vbs"}, "yosmera-mailscript: --verbose: 不明なオプションです"},
      {desktop, {"--bogus"}, "yosmera: --bogus: 不明なオプションです"},
      {desktop, {"schedule.csv"}, "yosmera: schedule.csv: 余分な引数です"},
  };
  for (const Case& c : cases) {
    const test::ProgramResult result = Run(c.program, c.args);
    EXPECT_EQ(result.status, 2) << c.complaint;
    // Every refusal is two lines on standard error: the complaint naming the argument, then a
    // pointer to that program's --help.
    EXPECT_EQ(result.err, c.complaint + "\n詳しくは " + c.program.name + " --help を見てください。\n");
    EXPECT_EQ(result.out, "") << c.complaint;
  }
}

// Without any display the desktop program still checks its arguments, and otherwise says in one
// line what it needs and what to use instead.
TEST_F(ProgramCommandLineTest, TheDesktopProgramWithoutADisplaySaysWhatItNeeds) {
  // Empty QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY leave the program no display; unlike Run,
  // no XDG config or data folders are set.
  const std::vector<std::pair<std::string, std::string>> noDisplay = {{"HOME", home_.Path()},
                                                                      {"XDG_RUNTIME_DIR", home_.File("run")},
                                                                      {"QT_QPA_PLATFORM", ""},
                                                                      {"DISPLAY", ""},
                                                                      {"WAYLAND_DISPLAY", ""}};
  const test::ProgramResult bogus = test::RunProgram(YOSMERA_DESKTOP, {"--bogus"}, home_.Path(), noDisplay);
  // Arguments are checked before the display: a bad option still gives status 2, and only a valid
  // command line reaches the status 1 for a missing display.
  EXPECT_EQ(bogus.status, 2);
  EXPECT_EQ(bogus.err, "yosmera: --bogus: 不明なオプションです\n詳しくは yosmera --help を見てください。\n");
  const test::ProgramResult plain = test::RunProgram(YOSMERA_DESKTOP, {}, home_.Path(), noDisplay);
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(plain.err,
            "yosmera: 画面が有りません。yosmera はグラフィカルセッションで動きます。画面の無い環境では "
            "yosmera-headless を使ってください。\n");
  EXPECT_EQ(plain.out, "");
  EXPECT_EQ(fs::directory_iterator(home_.File("run")), fs::directory_iterator()) << "a lock was taken";
}

}  // namespace
}  // namespace yosmera
