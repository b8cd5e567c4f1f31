// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the mail script host's exit code says beyond success or failure.
#include <cerrno>

namespace yosmera {

// The host ends with one of these codes only when the mail server did not take the message: a
// temporary refusal (4xx), a temporary failure of the local mail program, or a connection that
// failed before the whole message was handed over. Sending such a mail again cannot deliver it
// twice. A failure after the whole message went over ends with another code.
constexpr bool ServerDidNotAccept(int exitCode) {
  switch (exitCode) {
    case EAGAIN:
    case ECONNREFUSED:
    case EHOSTUNREACH:
    case ETIMEDOUT:
    case ECONNRESET: return true;
    default: return false;
  }
}

}  // namespace yosmera
