#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace yosmera {

// The value argument of yosmera-update: decimal, or hexadecimal with a 0x prefix, within 32 bits.
std::optional<std::uint32_t> ParseUpdateValue(std::string_view text);

}  // namespace yosmera
