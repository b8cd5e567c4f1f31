// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/DataDisplay.h"

#include <array>
#include <cstdint>

#include "common/FormatText.h"
#include "common/UiText.h"
#include "schedule/DueSearch.h"
#include "views/FormatLine.h"

namespace yosmera {
namespace {

// The record line and the address line are each formatted into a buffer of this many units.
constexpr std::size_t kLineCapacity = 1024;

struct MethodPosition {
  std::uint16_t ownKind;       // the record's own method
  std::uint16_t settingsKind;  // the kind the settings send in its place
  const char* waiting;         // own method, not yet sent
  const char* sent;            // own method, sent
  const char* settingsSent;    // not an own method, but the settings' kind went out
};

constexpr std::array<MethodPosition, 5> kMethodPositions{{
    {JustTime, JustTime, UiText("①"), UiText("１"), UiText("Ⅰ")},
    {SchDay, SchDay, UiText("②"), UiText("２"), UiText("Ⅱ")},
    {DayBefore, DayBefore, UiText("③"), UiText("３"), UiText("Ⅲ")},
    {RecordSetDay, SetDay, UiText("④"), UiText("４"), UiText("Ⅳ")},
    {RecordSetTime, SetTime, UiText("⑤"), UiText("５"), UiText("Ⅴ")},
}};

constexpr const char* kUnset = UiText("－");

}  // namespace

std::string MethodColumn(const ScheduleRecord& record) {
  if ((record.Options & OptDeleted) != 0) return UiText("－－削除－－");
  std::string column;
  for (const MethodPosition& position : kMethodPositions) {
    if ((record.Methods & position.ownKind) != 0) {
      column += (record.SentKinds & position.ownKind) != 0 ? position.sent : position.waiting;
    } else {
      column += (record.SentKinds & position.settingsKind) != 0 ? position.settingsSent : kUnset;
    }
  }
  column += (record.Options & OptIndividual) != 0 ? UiText("個") : kUnset;
  return column;
}

std::string BuildDataDisplayText(const ScheduleTable& table) {
  std::string text;
  int number = 0;
  for (const int index : OrderByStart(table)) {
    const ScheduleRecord& record = table.Record(index);
    const LocalTime& s = record.Start;
    text += FormatText(kLineCapacity, "%04d %04d/%02d/%02d %02d:%02d-%s %s %02d %03d %s", ++number, s.year + 1900,
                       s.month + 1, s.monthDay, s.hour, s.minute, EndTimeText(record).c_str(),
                       MethodColumn(record).c_str(), record.LeadDays, record.LeadMinutes, record.Subject.c_str());
    text +=
        FormatLine(kLineCapacity, "  To:%s  Cc:%s  Bcc:%s", record.To.c_str(), record.Cc.c_str(), record.Bcc.c_str());
  }
  return text;
}

}  // namespace yosmera
