// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/CalendarNames.h"

#include <strings.h>

#include <algorithm>

namespace yosmera {

bool IsCalendarAddress(std::string_view scheduleFile) {
  const auto startsWith = [scheduleFile](std::string_view scheme) {
    return scheduleFile.size() > scheme.size() && strncasecmp(scheduleFile.data(), scheme.data(), scheme.size()) == 0;
  };
  return startsWith("http://") || startsWith("https://");
}

std::string AddressForLog(std::string_view address) {
  const std::size_t schemeEnd = address.find("://");
  if (schemeEnd == std::string_view::npos) return "…";
  const std::size_t hostStart = schemeEnd + 3;
  const std::size_t hostEnd = std::min(address.find_first_of("/?#", hostStart), address.size());
  std::string_view authority = address.substr(hostStart, hostEnd - hostStart);
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string shown = std::string(address.substr(0, hostStart)).append(authority);
  return hostEnd + 1 < address.size() ? shown.append("/…") : shown;
}

bool IsICalendarFileName(std::string_view path) {
  constexpr std::string_view kSuffix = ".ics";
  return path.size() > kSuffix.size() &&
         strncasecmp(path.data() + path.size() - kSuffix.size(), kSuffix.data(), kSuffix.size()) == 0;
}

}  // namespace yosmera
