// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ends the process at a chosen file operation (see src/common/FileOperationHook.h). Only the test
// programs that link FileOperationStop.cpp have it.

namespace yosmera {

// The exit status of a process the hook ended.
inline constexpr int kStoppedAtFileOperation = 86;

// Counting starts again from here: the `n`th operation from now on ends the process before it is
// done, with _exit, so no destructor runs and nothing buffered is written. 0 stops nowhere.
void StopAtFileOperation(long n);

// The operations counted since the last StopAtFileOperation.
long FileOperationCount();

}  // namespace yosmera
