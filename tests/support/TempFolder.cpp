// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TempFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace yosmera::test {

TempFolder::TempFolder() {
  // mkdtemp replaces the trailing XXXXXX in place, so pattern becomes the path of the folder it
  // created with owner-only access.
  std::string pattern = (std::filesystem::temp_directory_path() / "yosmera-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // Errors are swallowed so the destructor cannot throw, even if the folder is already gone.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFileBytes(const std::string& path) {
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

std::string FixturePath(const std::string& name) { return std::string(YOSMERA_FIXTURES_DIR) + "/" + name; }

unsigned FilePermissions(const std::string& path) {
  struct stat info {};
  // Keeps only the owner, group and other rwx bits, dropping the file type and the setuid, setgid
  // and sticky bits. A failed stat gives 0.
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

}  // namespace yosmera::test
