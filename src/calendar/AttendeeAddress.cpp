// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/AttendeeAddress.h"

#include <strings.h>

#include <algorithm>
#include <string_view>

#include "mail/host/MailAddress.h"

namespace yosmera {
namespace {

// The prefix is matched case-insensitively, so "MAILTO:" is accepted as well.
constexpr std::string_view kMailto = "mailto:";

// A name that the mail's address list can carry: no angle brackets or quotes, and quoted when it
// holds a list separator.
std::string ListName(std::string_view name) {
  // Angle brackets and quotes are dropped, so the name cannot end the address part or open a
  // quoted string.
  std::string clean;
  for (const char c : OneLine(name)) {
    if (c != '<' && c != '>' && c != '"') clean.push_back(c);
  }
  // For example, a common name of Sato, Ken becomes "Sato, Ken" in quotes, so the comma does not
  // split the entry.
  return clean.find_first_of(",;") == std::string::npos ? clean : "\"" + clean + "\"";
}

}  // namespace

RecipientField FieldOfAttendee(icalproperty* attendee) {
  icalparameter* role = icalproperty_get_first_parameter(attendee, ICAL_ROLE_PARAMETER);
  // With no ROLE parameter, the attendee counts as a required participant and goes to To.
  if (role == nullptr) return RecipientField::To;
  switch (icalparameter_get_role(role)) {
    case ICAL_ROLE_OPTPARTICIPANT: return RecipientField::Cc;
    case ICAL_ROLE_NONPARTICIPANT: return RecipientField::Bcc;
    // REQ-PARTICIPANT, CHAIR and any other role land in To.
    default: return RecipientField::To;
  }
}

std::optional<std::string> AttendeeEntry(icalproperty* attendee) {
  const char* value = icalproperty_get_attendee(attendee);
  if (value == nullptr || strncasecmp(value, kMailto.data(), kMailto.size()) != 0) return std::nullopt;
  // The address is everything after the prefix and gets no further check beyond being non-empty
  // and free of control characters.
  const std::string address(value + kMailto.size());
  // The cast to unsigned char keeps bytes of 0x80 and above, such as UTF-8 text, from counting as
  // control characters.
  const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
  if (address.empty() || std::any_of(address.begin(), address.end(), control)) return std::nullopt;
  icalparameter* cn = icalproperty_get_first_parameter(attendee, ICAL_CN_PARAMETER);
  // The name is empty when there is no CN or when nothing is left after cleaning, and then the
  // bare address is used.
  const std::string name =
      cn != nullptr && icalparameter_get_cn(cn) != nullptr ? ListName(icalparameter_get_cn(cn)) : "";
  return name.empty() ? address : name + " <" + address + ">";
}

std::vector<icalproperty*> AttendeesOf(const std::string& list, RecipientField field) {
  std::string badEntry;
  // One bad entry makes the whole list fail, and the entry it names is not used here.
  const std::optional<std::vector<Mailbox>> mailboxes = ParseAddressList(list, badEntry);
  if (!mailboxes) return {};
  const icalparameter_role role = field == RecipientField::To   ? ICAL_ROLE_REQPARTICIPANT
                                  : field == RecipientField::Cc ? ICAL_ROLE_OPTPARTICIPANT
                                                                : ICAL_ROLE_NONPARTICIPANT;
  std::vector<icalproperty*> attendees;
  for (const Mailbox& mailbox : *mailboxes) {
    // The new properties belong to the caller, who must add them to a component or free them.
    icalproperty* attendee = icalproperty_new_attendee((std::string(kMailto) + mailbox.address).c_str());
    icalproperty_add_parameter(attendee, icalparameter_new_role(role));
    // A CN is added only for a mailbox with a display name.
    if (!mailbox.displayName.empty()) {
      icalproperty_add_parameter(attendee, icalparameter_new_cn(mailbox.displayName.c_str()));
    }
    attendees.push_back(attendee);
  }
  return attendees;
}

}  // namespace yosmera
