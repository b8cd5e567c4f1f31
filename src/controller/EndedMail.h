// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an ended mail was for, as its sender tells the poll that saw it end.
#include <string>

namespace yosmera {

struct EndedMail {
  std::string about;    // the appointment, when the mail was a reminder
  std::string key;      // names the mail among the failures told before; empty: the channel's id
  std::string outlook;  // after a failure, what happens next
  bool retrying = false;
};

}  // namespace yosmera
