// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PipeLine.h"

#include <poll.h>
#include <unistd.h>

namespace yosmera::test {

std::optional<std::string> ReadPipeLine(int fd) {
  std::string line;
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    // Each byte may wait up to 30 seconds. A time-out or poll error returns nothing and drops the
    // part of the line already read.
    if (::poll(&ready, 1, 30000) != 1) return std::nullopt;
    char c = 0;
    if (::read(fd, &c, 1) != 1) return std::nullopt;
    if (c == '\n') return line;
    line += c;
  }
}

}  // namespace yosmera::test
