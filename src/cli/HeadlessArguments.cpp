// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HeadlessArguments.h"

namespace yosmera {

// Arguments are taken in order, so "--bad --help" refuses --bad before --help is seen. A repeated
// --start is accepted.
ParsedArguments<HeadlessOptions> ParseHeadlessArguments(const std::vector<std::string>& args) {
  HeadlessOptions options;
  for (const std::string& arg : args) {
    if (const std::optional<InfoRequest> request = InfoRequestFor(arg)) return *request;
    if (arg != "--start") return UnknownArgument(arg);
    options.startNotification = true;
  }
  return options;
}

}  // namespace yosmera
