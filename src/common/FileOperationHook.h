// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every operation that changes the disk (a whole file written through to it, a rename, a remove, a
// line rewritten in place, the settings store's write) calls CountFileOperation just before it is
// done. In the libraries and every program it does nothing. A test program that links
// tests/support/FileOperationStop.cpp replaces it with one that can end the process at a chosen
// operation, as a kill would, to show that every state a crash can leave on disk is one the next
// start can use.

namespace yosmera {

void CountFileOperation();

}  // namespace yosmera
