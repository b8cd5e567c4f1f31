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

  bool TryAcquire() override;

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace yosmera
