// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lock that lets only one copy of the program run for a user.
#include <string>

namespace yosmera {

enum class LockResult {
  Acquired,       // this process holds the lock for the rest of its life
  HeldByAnother,  // another copy runs
  CannotBeMade,   // the lock file cannot be made or opened; Problem() says why
};

class SingleInstanceLock {
 public:
  virtual ~SingleInstanceLock() = default;
  virtual LockResult TryAcquire() = 0;
  // Why the lock could not be made, in a few words; empty otherwise.
  virtual const std::string& Problem() const = 0;
};

}  // namespace yosmera
