// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fetches of a calendar on a server keep from one to the next.
#include <string>

namespace yosmera {

// What a fetch learnt about an address, for the next fetch of it; kept by the caller.
struct CalendarFetchMemo {
  enum class Kind { Unknown, Collection, Feed };
  std::string url;
  Kind kind = Kind::Unknown;
  std::string etag;  // a feed's, for the text below
  std::string text;
};

}  // namespace yosmera
