// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PasswordScrambler.h"

#include <cstdint>

namespace yosmera {
namespace {

// Every password is padded or cut to 64 bytes, giving 128 hexadecimal digits.
constexpr int kPositions = 64;

// The key bytes followed by one zero byte: the key cycles with a period of its length plus one.
class KeyCycle {
 public:
  explicit KeyCycle(std::string_view key) : key_(key) {}
  std::uint8_t Current() const { return position_ < key_.size() ? static_cast<std::uint8_t>(key_[position_]) : 0; }
  void Advance() {
    // The byte at the current position is added before moving, so the sum is the running total,
    // mod 256, of every key byte passed so far.
    sum_ = static_cast<std::uint8_t>(sum_ + Current());
    position_ = (position_ + 1) % (key_.size() + 1);
  }
  std::uint8_t Sum() const { return sum_; }

 private:
  std::string_view key_;
  std::size_t position_ = 0;
  std::uint8_t sum_ = 0;
};

int DigitValue(char digit) {
  const auto code = static_cast<unsigned char>(digit);
  return code > '9' ? code - 55 : code - 48;
}

}  // namespace

std::string ScramblePassword(std::string_view plain, std::string_view key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  KeyCycle cycle(key);
  std::string stored;
  stored.reserve(2 * kPositions);
  for (int i = 0; i < kPositions; ++i) {
    const std::uint8_t byte = i < static_cast<int>(plain.size()) ? static_cast<std::uint8_t>(plain[i]) : 0;
    const std::uint8_t k = cycle.Current();
    // Each byte is offset by the running key sum minus the current key byte, mod 256; for example,
    // with key byte 0x01 and sum 0, 'A' (0x41) becomes 0x40.
    const auto c = static_cast<std::uint8_t>(byte - k + cycle.Sum());
    const char high = kHex[c >> 4];
    const char low = kHex[c & 0x0F];
    // An odd key byte writes the high digit first and an even one the low digit first, so 0x40 is
    // written "40" under key byte 0x01.
    stored.push_back((k & 1) ? high : low);
    stored.push_back((k & 1) ? low : high);
    cycle.Advance();
  }
  return stored;
}

std::string UnscramblePassword(std::string_view stored, std::string_view key) {
  KeyCycle cycle(key);
  const int pairs = static_cast<int>(stored.size() / 2);
  std::string plain;
  bool ended = false;
  for (int i = 0; i < kPositions; ++i) {
    std::uint8_t clear = 0;
    if (i < pairs) {
      const int first = DigitValue(stored[2 * i]);
      const int second = DigitValue(stored[2 * i + 1]);
      const std::uint8_t k = cycle.Current();
      const auto b = static_cast<std::uint8_t>((k & 1) ? first * 16 + second : second * 16 + first);
      clear = static_cast<std::uint8_t>(b + k - cycle.Sum());
    }
    // The first zero byte, or any position beyond the stored digits, ends the password, and
    // nothing after it is kept.
    if (clear == 0) ended = true;
    if (!ended) plain.push_back(static_cast<char>(clear));
    cycle.Advance();
  }
  return plain;
}

}  // namespace yosmera
