// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recipient lists within the address capacity, cut only between two addresses.
#include <string>

namespace yosmera {

struct FittedAddresses {
  std::string list;     // what the mail is sent to
  std::string leftOut;  // the addresses that did not fit, as they stood; empty when all fit
};

// The list within the capacity: when it is too long, it ends before the last separator (";" or
// ",") that lets it fit, and the rest is left out.
FittedAddresses FitAddresses(const std::string& list);

// The record's own list followed by the setting's after a semicolon (also an empty setting). When
// both do not fit, whole addresses are left out from the end of the record's list, so the
// configured recipients stay; the setting's list is cut only when it alone does not fit.
FittedAddresses CombineAddresses(const std::string& own, const std::string& setting);

}  // namespace yosmera
