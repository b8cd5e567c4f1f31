// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/FileOperationHook.h"

namespace yosmera {
namespace {

// Appended to the target path at the start of WriteFileAtomically, followed by the mkstemp
// template.
constexpr std::string_view kTemporaryMark = ".yosmera-";
constexpr std::size_t kRandomLength = 6;  // what mkstemp puts in place of "XXXXXX"

// Example: "a.csv.yosmera-Ab3xZ9" matches. ".yosmera-Ab3xZ9" alone does not, since something must
// come before the mark.
bool IsTemporaryName(std::string_view name) {
  const std::size_t tail = kTemporaryMark.size() + kRandomLength;
  if (name.size() <= tail || !name.substr(name.size() - tail).starts_with(kTemporaryMark)) return false;
  return std::all_of(name.end() - kRandomLength, name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// With Keep, an existing file's permission bits carry over to its replacement. The umask can only
// be read by setting it, so it is set to 0 and restored at once.
mode_t ModeFor(const std::string& path, FileAccess access) {
  if (access == FileAccess::OwnerOnly) return 0600;
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0644 & ~mask;
}

// write may take only part of the bytes or be interrupted; the loop resumes from what remains.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

WriteOutcome WriteFileAtomically(const std::string& path, std::string_view bytes, FileAccess access) {
  std::string temp = path + std::string(kTemporaryMark) + "XXXXXX";
  // mkstemp creates the file next to `path`, so the rename below stays within one file system.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return WriteOutcome::Failed(errno);
  CountFileOperation();
  // Permissions are set before any byte is written. fsync makes the contents durable before the
  // name can point at them.
  const bool written = ::fchmod(fd, ModeFor(path, access)) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // errno is saved now, because close may overwrite it.
  const int writeError = written ? 0 : errno;
  // A failed close counts as a failed write too; the temporary file is removed either way.
  if (::close(fd) != 0 || !written) {
    const int error = written ? errno : writeError;
    ::unlink(temp.c_str());
    return WriteOutcome::Failed(error);
  }
  CountFileOperation();
  // rename replaces the old file in one step. The new name only survives a power cut once
  // SyncFolder has been called for the folder.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return WriteOutcome::Failed(error);
  }
  return WriteOutcome::Done();
}

WriteOutcome SyncFolder(const std::string& folder) {
  // O_DIRECTORY makes a path that is not a folder fail here.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return WriteOutcome::Failed(errno);
  const bool synced = ::fsync(fd) == 0;
  const int error = synced ? 0 : errno;
  ::close(fd);
  return synced ? WriteOutcome::Done() : WriteOutcome::Failed(error);
}

int RemoveLeftoverTemporaryFiles(const std::string& folder) {
  // An empty folder name removes nothing and opens nothing.
  DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  // A readdir error ends the scan just as the end of the folder does.
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    struct stat info {};
    // In a folder others write to as well, another user's write may be under way.
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::getuid()) {
      continue;
    }
    CountFileOperation();
    // Only removals that succeed are counted.
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

}  // namespace yosmera
