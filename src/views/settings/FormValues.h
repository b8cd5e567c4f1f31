// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the settings dialogs' controls hold the settings: check boxes as on/off, number boxes as
// the text the user typed, read back by the dialogs' rules.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace yosmera {

// An account name or password box holds at most 255 characters.
inline constexpr std::size_t kAccountCapacity = 256;
inline constexpr int kAccountLength = 255;

// A check box shows a setting as on exactly when the program treats it as on (the value 1), so
// that confirming a dialog unchanged never changes what the program does.
inline bool IsOn(std::int32_t value) { return value == 1; }
inline std::int32_t FlagValue(bool on) { return on ? 1 : 0; }

// A signed decimal integer, blanks around it allowed; nothing when the text is not one or does
// not fit into 32 bits.
std::optional<std::int32_t> ParseFormInteger(std::string_view text);

// The number a number box shows for a value.
std::string FormNumberText(std::int32_t value);

// The decimal number the text starts with, blanks before it allowed; 0 when there is none or it
// does not fit into 32 bits.
std::int32_t LeadingNumber(std::string_view text);

// A validation failure: the control that failed, which gets the focus, and the message that
// names it.
template <class Field>
struct FormError {
  Field field;
  std::string message;
};

}  // namespace yosmera
