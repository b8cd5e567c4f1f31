// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The attendees of an e-mail alarm and the address lists of a record: required participants and
// the chair go to To, optional participants to Cc, non-participants (told, not taking part) to Bcc.
#include <libical/ical.h>

#include <optional>
#include <string>
#include <vector>

namespace yosmera {

enum class RecipientField { To, Cc, Bcc };

RecipientField FieldOfAttendee(icalproperty* attendee);

// The attendee as an entry of an address list: "Name <address>" when it has a common name, else
// the address; nothing when it is not a mailto: address or holds a control character.
std::optional<std::string> AttendeeEntry(icalproperty* attendee);

// One attendee for each mailbox of the list, with its role for the field; none for a list that
// does not read as mailboxes.
std::vector<icalproperty*> AttendeesOf(const std::string& list, RecipientField field);

}  // namespace yosmera
