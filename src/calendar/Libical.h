// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owners for what libical hands out, and walks over a component's children.
#include <libical/ical.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace yosmera {

struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

struct RecurIteratorFree {
  void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
using RecurIteratorPtr = std::unique_ptr<icalrecur_iterator, RecurIteratorFree>;

// A component's children of `kind` (ICAL_ANY_COMPONENT for all), taken in one go: libical walks
// children and properties with one cursor per component, which any nested lookup would move.
std::vector<icalcomponent*> Components(icalcomponent* parent, icalcomponent_kind kind);
// The same for properties (ICAL_ANY_PROPERTY for all).
std::vector<icalproperty*> Properties(icalcomponent* component, icalproperty_kind kind);

// The first X- property of that name, or nullptr.
icalproperty* FindXProperty(icalcomponent* component, const char* name);

// Text libical allocated for the caller, taken over and freed.
std::string TakeText(char* text);

}  // namespace yosmera
