// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Line ends for the local mail interface: CR LF becomes LF, in a message handed over piece by
// piece, where a CR at the end of one piece waits for the start of the next.
#include <string>
#include <string_view>

namespace yosmera {

class LocalLineEnds {
 public:
  std::string Convert(std::string_view piece) {
    std::string out;
    out.reserve(piece.size() + 1);
    for (const char c : piece) {
      if (heldCr_ && c != '\n') out += '\r';
      heldCr_ = c == '\r';
      if (!heldCr_) out += c;
    }
    return out;
  }
  // What is still held once the last piece has been converted.
  std::string Rest() const { return heldCr_ ? "\r" : ""; }

 private:
  bool heldCr_ = false;
};

}  // namespace yosmera
