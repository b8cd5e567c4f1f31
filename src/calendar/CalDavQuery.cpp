// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/CalDavQuery.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <ctime>
#include <memory>

#include "calendar/CalendarExtensions.h"
#include "calendar/CalendarTime.h"
#include "common/FormatText.h"

namespace yosmera {
namespace {

// Elements are matched by namespace URI, so any prefix the server chooses works.
constexpr const char* kDavNamespace = "DAV:";
constexpr const char* kCalDavNamespace = "urn:ietf:params:xml:ns:caldav";

// The minute stamp goes through local time to an instant and is printed in UTC basic form,
// YYYYMMDDTHHMMSSZ, as the time-range filter expects.
std::string UtcText(const Calendar& calendar, MinuteStamp stamp) {
  const std::time_t instant = InstantOfLocal(LocalOfStamp(calendar, stamp));
  std::tm utc{};
  gmtime_r(&instant, &utc);
  return FormatText(32, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                    utc.tm_min, utc.tm_sec);
}

// An element without a namespace never matches, even if its local name does.
bool Is(const xmlNode* node, const char* space, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->ns != nullptr && node->ns->href != nullptr &&
         std::strcmp(reinterpret_cast<const char*>(node->ns->href), space) == 0 &&
         std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Siblings are walked in order and each other element is searched recursively, but the inside of a
// calendar-data element is not searched.
void CollectCalendarData(const xmlNode* node, std::string& objects) {
  for (; node != nullptr; node = node->next) {
    if (Is(node, kCalDavNamespace, "calendar-data")) {
      const std::unique_ptr<xmlChar, decltype(xmlFree)> text(xmlNodeGetContent(node), xmlFree);
      if (text != nullptr && text.get()[0] != '\0') {
        // Each non-empty object is followed by CR LF, so the next VCALENDAR starts on its own
        // line.
        objects += reinterpret_cast<const char*>(text.get());
        objects += "\r\n";
      }
    } else {
      CollectCalendarData(node->children, objects);
    }
  }
}

// The deleter lets the parsed document be freed on every return path.
struct DocumentFree {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

}  // namespace

// For example, a window starting at midnight asks from the previous day's midnight, converted to
// UTC, to cover offsets from UTC.
std::string CalendarQueryBody(const Calendar& calendar, const ScheduleWindow& window) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<C:calendar-query xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">\n"
         " <D:prop><C:calendar-data/></D:prop>\n"
         " <C:filter><C:comp-filter name=\"VCALENDAR\"><C:comp-filter name=\"VEVENT\">\n"
         "  <C:time-range start=\"" +
         UtcText(calendar, window.first - kMinutesPerDay) + "\" end=\"" +
         UtcText(calendar, window.end + kMinutesPerDay) +
         "\"/>\n"
         " </C:comp-filter></C:comp-filter></C:filter>\n"
         "</C:calendar-query>\n";
}

std::optional<std::string> CalendarObjectsOf(std::string_view multistatus) {
  const std::unique_ptr<xmlDoc, DocumentFree> document(
      xmlReadMemory(multistatus.data(), static_cast<int>(multistatus.size()), "multistatus.xml", nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  // An internal subset means the answer has a document type declaration, and such an answer is
  // refused as a whole.
  if (!document || document->intSubset != nullptr) return std::nullopt;
  const xmlNode* root = xmlDocGetRootElement(document.get());
  if (root == nullptr || !Is(root, kDavNamespace, "multistatus")) return std::nullopt;
  std::string objects;
  CollectCalendarData(root->children, objects);
  // An answer with no calendar data yields a valid empty calendar with the program's PRODID, so
  // the reader sees no events rather than a failure.
  if (objects.empty()) {
    objects = std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:") + kProductId + "\r\nEND:VCALENDAR\r\n";
  }
  return objects;
}

}  // namespace yosmera
