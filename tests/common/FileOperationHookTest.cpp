// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileOperationStop.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "common/AtomicFile.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::ReadFileBytes;
using test::TempFolder;

// The files of the folder and their bytes.
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
  }
  return files;
}

// A whole-file write counts two operations: the temporary file written through to the disk, and
// its rename. The process ends before the operation it stops at, as a kill there would end it.
TEST(FileOperationHook, EndsTheProcessBeforeTheChosenOperation) {
  struct Case {
    long stopAt;
    int exitStatus;
    std::string temporaryBytes;  // what the temporary file holds; "-" when there is none
    std::string fileBytes;       // "-" when the file does not exist
  };
  const Case cases[] = {
      {1, kStoppedAtFileOperation, "", "-"},
      {2, kStoppedAtFileOperation, "new", "-"},
      {3, 0, "-", "new"},
      {0, 0, "-", "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stopAt);
    TempFolder folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      StopAtFileOperation(c.stopAt);
      ::_exit(WriteFileAtomically(folder.File("data"), "new").Ok() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitStatus);

    std::map<std::string, std::string> files = Contents(folder.Path());
    const auto data = files.find("data");
    EXPECT_EQ(data == files.end() ? "-" : data->second, c.fileBytes);
    if (data != files.end()) files.erase(data);
    ASSERT_LE(files.size(), 1u);
    EXPECT_EQ(files.empty() ? "-" : files.begin()->second, c.temporaryBytes);
    EXPECT_TRUE(files.empty() || files.begin()->first.starts_with("data.yosmera-"));
  }
}

}  // namespace
}  // namespace yosmera
