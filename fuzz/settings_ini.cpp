// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a user's settings file, and one value written into it or removed from it. The
// first byte picks the key (one of the file's own, or one it does not hold) and whether the value
// is removed, the second the length of the text that follows; the rest is the file. Every line
// lies within the file, and a change, when made, is one that a second write of the same value
// leaves as it is.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/IniFileEdit.h"
#include "platform/linux/IniFileValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t textLength = std::min<std::size_t>(data[1], size - 2);
  const std::string text(reinterpret_cast<const char*>(data) + 2, textLength);
  const std::string file(reinterpret_cast<const char*>(data) + 2 + textLength, size - 2 - textLength);

  for (const yosmera::IniLine& line : yosmera::ReadIniLines(file)) {
    if (line.begin > line.end || line.end > file.size()) std::abort();
  }
  std::vector<std::string> keys{"BaseSet/TempDir", "New Section/予定"};
  for (const auto& [key, value] : yosmera::ReadIniValues(file)) keys.push_back(key);
  const std::string& key = keys[(data[0] >> 1) % keys.size()];
  const std::optional<std::string> value = (data[0] & 1) != 0 ? std::nullopt : std::optional<std::string>(text);

  const std::optional<std::string> edited = yosmera::EditIniValue(file, key, value);
  if (edited && yosmera::EditIniValue(*edited, key, value) != edited) std::abort();
  return 0;
}
