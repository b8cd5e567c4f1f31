// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/UpdateValue.h"

#include <charconv>

namespace yosmera {

// Only a prefix followed by at least one more character switches to base 16, so "0x1F" gives 31,
// while a bare "0x" stays decimal, parses "0" and fails the end check.
std::optional<std::uint32_t> ParseUpdateValue(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // A sign, trailing characters or a value above 4294967295 all give nullopt.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

ParsedArguments<std::uint32_t> ParseUpdateArguments(const std::vector<std::string>& args) {
  std::optional<std::uint32_t> value;
  for (const std::string& arg : args) {
    // A help or version request wins wherever it stands; a second value or any option is unknown,
    // and no value at all gives 0.
    if (const std::optional<InfoRequest> request = InfoRequestFor(arg)) return *request;
    if (value || IsOption(arg)) return UnknownArgument(arg);
    if (!(value = ParseUpdateValue(arg))) {
      return BadArgument{arg, "10 進数か 0x で始まる 16 進数の、32 ビットに収まる数ではありません"};
    }
  }
  return value.value_or(0);
}

}  // namespace yosmera
