// SPDX-License-Identifier: GPL-3.0-or-later
// Linked as an object into the test programs that stop at a file operation, so that this
// CountFileOperation takes the place of the libraries' empty one.
#include "support/FileOperationStop.h"

#include <unistd.h>

#include <atomic>

#include "common/FileOperationHook.h"

namespace yosmera {
namespace {

std::atomic<long> counted{0};
std::atomic<long> stopAt{0};  // 0: never

}  // namespace

void StopAtFileOperation(long n) {
  counted = 0;
  stopAt = n;
}

long FileOperationCount() { return counted; }

void CountFileOperation() {
  if (++counted == stopAt) ::_exit(kStoppedAtFileOperation);
}

}  // namespace yosmera
