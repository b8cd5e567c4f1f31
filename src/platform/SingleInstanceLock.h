#pragma once
// The lock that lets only one copy of the program run for a user.

namespace yosmera {

class SingleInstanceLock {
 public:
  virtual ~SingleInstanceLock() = default;
  // True when this process now holds the lock (for the rest of its life); false when another copy
  // holds it or the lock cannot be made.
  virtual bool TryAcquire() = 0;
};

}  // namespace yosmera
