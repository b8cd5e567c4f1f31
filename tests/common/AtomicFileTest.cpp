// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FilePermissions;
using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const std::string path = folder.File("data.csv");
  WriteFileBytes(path, "old contents that are longer");
  ASSERT_TRUE(WriteFileAtomically(path, "new").Ok());
  EXPECT_EQ(ReadFileBytes(path), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
            1);
}

TEST(AtomicFile, KeepsPermissionsOrMakesTheFileOwnerOnly) {
  TempFolder folder;
  const std::string kept = folder.File("kept");
  WriteFileBytes(kept, "x");
  ::chmod(kept.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomically(kept, "y").Ok());
  EXPECT_EQ(FilePermissions(kept), 0640u);

  const std::string secret = folder.File("secret");
  ASSERT_TRUE(WriteFileAtomically(secret, "z", FileAccess::OwnerOnly).Ok());
  EXPECT_EQ(FilePermissions(secret), 0600u);
}

TEST(AtomicFile, FailureLeavesTheOldFileAlone) {
  TempFolder folder;
  EXPECT_FALSE(WriteFileAtomically(folder.File("missing/folder/file"), "x").Ok());
  // A folder standing where the file should go cannot be replaced by a file.
  std::filesystem::create_directory(folder.File("dir"));
  EXPECT_FALSE(WriteFileAtomically(folder.File("dir"), "x").Ok());
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("dir")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace yosmera
