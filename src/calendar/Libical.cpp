// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/Libical.h"

#include <strings.h>

namespace yosmera {

std::vector<icalcomponent*> Components(icalcomponent* parent, icalcomponent_kind kind) {
  std::vector<icalcomponent*> children;
  // The loop has to finish before the parent is touched again, since each get_next step continues
  // from the parent's own cursor.
  for (icalcomponent* c = icalcomponent_get_first_component(parent, kind); c != nullptr;
       c = icalcomponent_get_next_component(parent, kind)) {
    children.push_back(c);
  }
  return children;
}

std::vector<icalproperty*> Properties(icalcomponent* component, icalproperty_kind kind) {
  std::vector<icalproperty*> properties;
  for (icalproperty* p = icalcomponent_get_first_property(component, kind); p != nullptr;
       p = icalcomponent_get_next_property(component, kind)) {
    properties.push_back(p);
  }
  return properties;
}

// X- names are matched without regard to case; when a name appears more than once, the first match
// wins.
icalproperty* FindXProperty(icalcomponent* component, const char* name) {
  for (icalproperty* p : Properties(component, ICAL_X_PROPERTY)) {
    const char* x = icalproperty_get_x_name(p);
    if (x != nullptr && strcasecmp(x, name) == 0) return p;
  }
  return nullptr;
}

std::string TakeText(char* text) {
  // The unique_ptr frees the text with free on return, after the copy into std::string has been
  // made; a null text gives an empty string.
  const std::unique_ptr<char, decltype(&std::free)> owned(text, std::free);
  return text == nullptr ? std::string() : std::string(text);
}

}  // namespace yosmera
