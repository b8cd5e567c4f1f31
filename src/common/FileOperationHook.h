// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test build can end the process at a chosen file operation, as a kill would, to show that every
// state a crash can leave on disk is one the next start can use. Each operation that changes the
// disk (a whole file written through to it, a rename, a remove, a line rewritten in place, the
// settings store's write) calls CountFileOperation just before it is done. Programs built without
// the tests have no hook: the call is empty.
#ifdef YOSMERA_FILE_OPERATION_HOOK
#include <unistd.h>

#include <atomic>
#endif

namespace yosmera {

#ifdef YOSMERA_FILE_OPERATION_HOOK

// The exit status of a process the hook ended.
inline constexpr int kStoppedAtFileOperation = 86;

namespace detail {
struct FileOperationStop {
  std::atomic<long> counted{0};
  std::atomic<long> stopAt{0};  // 0: never
};
inline FileOperationStop& TheFileOperationStop() {
  static FileOperationStop stop;
  return stop;
}
}  // namespace detail

// Counting starts again from here: the `n`th operation from now on ends the process before it is
// done, with _exit, so no destructor runs and nothing buffered is written. 0 stops nowhere.
inline void StopAtFileOperation(long n) {
  detail::TheFileOperationStop().counted = 0;
  detail::TheFileOperationStop().stopAt = n;
}

// The operations counted since the last StopAtFileOperation.
inline long FileOperationCount() { return detail::TheFileOperationStop().counted; }

inline void CountFileOperation() {
  detail::FileOperationStop& stop = detail::TheFileOperationStop();
  if (++stop.counted == stop.stopAt) ::_exit(kStoppedAtFileOperation);
}

#else

inline void CountFileOperation() {}

#endif

}  // namespace yosmera
