// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the simulator tests: expected logs written line by line.
#include <initializer_list>
#include <string>

namespace yosmera::test {

// The lines, each followed by "\n", as the simulation log holds them.
inline std::string Log(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace yosmera::test
