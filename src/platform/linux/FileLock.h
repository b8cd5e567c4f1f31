// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "platform/SingleInstanceLock.h"

namespace yosmera {

// An exclusive flock on an owner-only file, held for the life of the process; the kernel drops it
// when the process ends in any way, so a crash never leaves a stale lock.
class FileLock final : public SingleInstanceLock {
 public:
  explicit FileLock(std::string path) : path_(std::move(path)) {}
  ~FileLock() override;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The file is never followed through a symbolic link. An empty path means the folder for it
  // could not be made safely.
  LockResult TryAcquire() override;
  const std::string& Problem() const override { return problem_; }

 private:
  std::string path_;
  std::string problem_;
  int fd_ = -1;
};

}  // namespace yosmera
