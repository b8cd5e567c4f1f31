// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DesktopArguments.h"

namespace yosmera {

// --help or --version anywhere wins. For example, "x --help" prints the usage. Otherwise the first
// argument of any kind is refused.
ParsedArguments<DesktopOptions> ParseDesktopArguments(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (const std::optional<InfoRequest> request = InfoRequestFor(arg)) return *request;
  }
  if (!args.empty()) return UnknownArgument(args.front());
  return DesktopOptions{};
}

}  // namespace yosmera
