// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a test's failure message shows a load's result.
#include <ostream>

#include "schedule/LoadResult.h"

namespace yosmera {

inline void PrintTo(const LoadResult& result, std::ostream* out) {
  static const char* const kNames[] = {"Loaded", "Unchanged", "CannotOpen", "DataError", "TooMany", "Unreadable"};
  *out << kNames[static_cast<int>(result.status)] << " line " << result.line;
  if (!result.reason.empty()) *out << " \"" << result.reason << "\"";
  for (const std::string& line : result.logLines) *out << "\n  log: " << line;
}

}  // namespace yosmera
