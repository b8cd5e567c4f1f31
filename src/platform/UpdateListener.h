// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel through which another program asks the running copy to re-read its schedule file.
// Each message carries one 32-bit value, which is only logged. A second start of the program uses
// the same channel, with a message of its own kind, to ask the running copy to show its window.
#include <cstdint>
#include <functional>
#include <string>

namespace yosmera {

class UpdateListener {
 public:
  virtual ~UpdateListener() = default;
  using MessageHandler = std::function<void(std::uint32_t value)>;
  // Called for a message that is not well formed, with a short description; it is never acted on.
  using RejectHandler = std::function<void(const std::string& reason)>;
  using ShowHandler = std::function<void()>;
  // Starts listening; false when the channel cannot be opened. Without `onShow` a show request is
  // ignored.
  virtual bool Listen(MessageHandler onMessage, RejectHandler onReject, ShowHandler onShow = {}) = 0;
};

}  // namespace yosmera
