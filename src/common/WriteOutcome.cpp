// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/WriteOutcome.h"

#include <cerrno>
#include <cstring>

namespace yosmera {

// Mapping 0 to EIO keeps a failure from ever reading as Ok.
WriteOutcome WriteOutcome::Failed(int error) { return WriteOutcome(error != 0 ? error : EIO); }

// strerror of the stored number.
std::string WriteOutcome::Reason() const { return Ok() ? std::string() : std::strerror(error_); }

}  // namespace yosmera
