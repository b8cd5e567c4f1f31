// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/FileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace yosmera {

// Closing the descriptor releases the flock; when no lock was taken, fd_ stays -1 and nothing is
// closed.
FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

LockResult FileLock::TryAcquire() {
  // A later call after success keeps the one descriptor and reports Acquired again.
  if (fd_ >= 0) return LockResult::Acquired;
  if (path_.empty()) {
    problem_ = "ユーザー専用のフォルダを作れません";
    return LockResult::CannotBeMade;
  }
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    problem_ = path_ + ": " + std::strerror(errno);
    return LockResult::CannotBeMade;
  }
  // LOCK_NB makes a lock held elsewhere fail at once instead of waiting.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    // EWOULDBLOCK is the only error read as another copy holding the lock.
    if (error == EWOULDBLOCK) return LockResult::HeldByAnother;
    problem_ = path_ + ": " + std::strerror(error);
    return LockResult::CannotBeMade;
  }
  fd_ = fd;
  return LockResult::Acquired;
}

}  // namespace yosmera
