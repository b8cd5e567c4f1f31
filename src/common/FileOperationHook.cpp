// SPDX-License-Identifier: GPL-3.0-or-later
// Alone in its file: a test program that defines CountFileOperation itself never pulls this one in.
#include "common/FileOperationHook.h"

namespace yosmera {

void CountFileOperation() {}

}  // namespace yosmera
