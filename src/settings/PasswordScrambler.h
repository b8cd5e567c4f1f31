// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scrambled form in which the SMTP password is stored: always 128 hexadecimal digits.
#include <string>
#include <string_view>

namespace yosmera {

// The key used by every earlier version of the program; the "PasswordKey" setting defaults to it.
inline constexpr const char* kDefaultPasswordKey = "Kq7Tm2Wx9Lr4Bn6Z";

std::string ScramblePassword(std::string_view plain, std::string_view key);
std::string UnscramblePassword(std::string_view stored, std::string_view key);

}  // namespace yosmera
