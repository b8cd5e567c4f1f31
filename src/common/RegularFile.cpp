// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace yosmera {
namespace {

// Size of the stack buffer ReadUpTo reads into; each Read it makes asks for at most this many
// bytes.
constexpr std::size_t kChunkBytes = 64 * 1024;

}  // namespace

// O_NONBLOCK lets the open of a FIFO with no writer return at once, so the type check below can
// refuse it; O_CLOEXEC keeps the descriptor out of programs started later.
RegularFile::RegularFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
  if (fd_ < 0) {
    openError_ = errno;
    return;
  }
  struct stat info {};
  // The checks run on the opened descriptor, so they judge the file that was opened rather than
  // whatever the path names afterwards.
  if (::fstat(fd_, &info) != 0) {
    openError_ = errno;
  } else if (!S_ISREG(info.st_mode)) {
    // A folder reports EISDIR; a FIFO, device or socket reports EINVAL.
    openError_ = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  } else {
    size_ = static_cast<std::uintmax_t>(info.st_size);
    return;
  }
  ::close(fd_);
  // Reset so IsOpen is false and the destructor does not close the descriptor a second time.
  fd_ = -1;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

// Loops because one read may return fewer bytes than asked; the total comes up short only when a
// read returns 0 at the end of the file.
long RegularFile::Read(char* buffer, std::size_t size) {
  if (fd_ < 0) return -1;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd_, buffer + done, size - done);
    // An interrupted read is retried and does not count as a failure.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long>(done);
}

std::optional<std::string> RegularFile::ReadUpTo(std::size_t maxBytes) {
  std::string bytes;
  char chunk[kChunkBytes];
  while (bytes.size() < maxBytes) {
    // With maxBytes 100000, the first call asks for 65536 bytes and the second for 34464.
    const std::size_t wanted = std::min(sizeof chunk, maxBytes - bytes.size());
    const long got = Read(chunk, wanted);
    if (got < 0) return std::nullopt;
    bytes.append(chunk, static_cast<std::size_t>(got));
    // A short read means the file ended, so no further read is made; maxBytes 0 or an empty file
    // gives an empty string.
    if (static_cast<std::size_t>(got) < wanted) break;
  }
  return bytes;
}

}  // namespace yosmera
