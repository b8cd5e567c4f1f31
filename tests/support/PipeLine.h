// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading what a stand-in program writes into a pipe.
#include <optional>
#include <string>

namespace yosmera::test {

// One line from the pipe, without its line feed, waiting for the writer as long as a slow machine
// may need; nothing when the writer closed or never wrote.
std::optional<std::string> ReadPipeLine(int fd);

}  // namespace yosmera::test
