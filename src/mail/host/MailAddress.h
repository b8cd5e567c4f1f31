// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mailboxes as the script gives them: "address", "Name<address>" or "Name <address>", lists
// separated by commas or semicolons.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yosmera {

struct Mailbox {
  std::string displayName;  // may be empty; never holds a line break
  std::string address;
};

// A single mailbox (the sender); nothing when the address is missing or not usable in a header
// or an SMTP command.
std::optional<Mailbox> ParseMailbox(std::string_view text);

// The mailboxes of a list; empty entries are skipped. On a bad entry, nothing, with the entry in
// `badEntry`.
std::optional<std::vector<Mailbox>> ParseAddressList(std::string_view text, std::string& badEntry);

// Header text on one line: each line break becomes a blank and other control characters go.
std::string OneLine(std::string_view text);

}  // namespace yosmera
