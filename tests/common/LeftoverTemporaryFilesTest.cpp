// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "common/AtomicFile.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::WriteFileBytes;

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename());
  }
  return names;
}

// What a crash between a write and its rename leaves goes; names that only look alike, and what is
// not a file of this user, stay.
TEST(LeftoverTemporaryFiles, OnlyTheProgramsOwnTemporaryFilesGo) {
  TempFolder folder;
  TempFolder elsewhere;
  const std::set<std::string> leftovers = {"Plovane.CSV.yosmera-a1B2c3", "$$$_ScheduleSaveData.csv.new.yosmera-ZZZZZZ"};
  const std::set<std::string> files = {
      "Plovane.CSV",
      "Plovane.CSV.backup",
      "Plovane.CSV.tmp-a1B2c3",
      ".yosmera-a1B2c3",
      "Plovane.CSV.yosmera-a1B2c",
      "Plovane.CSV.yosmera-a1B2_3",
      "Plovane.CSV.yosmera-a1B2c3.txt",
  };
  for (const std::string& name : leftovers) WriteFileBytes(folder.File(name), "half");
  for (const std::string& name : files) WriteFileBytes(folder.File(name), "mine");
  fs::create_directory(folder.File("folder.yosmera-abcdef"));
  WriteFileBytes(elsewhere.File("target"), "elsewhere");
  fs::create_symlink(elsewhere.File("target"), folder.File("link.yosmera-abcdef"));
  std::set<std::string> kept = files;
  kept.insert({"folder.yosmera-abcdef", "link.yosmera-abcdef"});
  // Another user's write in a folder both write to may be under way; only root can make one here.
  WriteFileBytes(folder.File("shared.csv.yosmera-Q1w2E3"), "theirs");
  if (::chown(folder.File("shared.csv.yosmera-Q1w2E3").c_str(), ::getuid() + 1, ::getgid()) == 0) {
    kept.insert("shared.csv.yosmera-Q1w2E3");
  } else {
    fs::remove(folder.File("shared.csv.yosmera-Q1w2E3"));
  }

  EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder.Path()), 2);
  EXPECT_EQ(Names(folder.Path()), kept);
  EXPECT_EQ(test::ReadFileBytes(elsewhere.File("target")), "elsewhere");
  EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder.File("missing")), 0);
  EXPECT_EQ(RemoveLeftoverTemporaryFiles(""), 0);
}

}  // namespace
}  // namespace yosmera
