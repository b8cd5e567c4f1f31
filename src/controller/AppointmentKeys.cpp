// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/AppointmentKeys.h"

#include <string>

#include "common/ContentHash.h"

namespace yosmera {

std::uint64_t AppointmentKey(const ScheduleRecord& record) {
  ContentHash key;
  for (const std::int64_t value :
       {std::int64_t{record.StartStamp}, std::int64_t{record.EndHour}, std::int64_t{record.EndMinute},
        std::int64_t{record.LeadMinutes}, std::int64_t{record.LeadDays}, std::int64_t{record.Methods},
        std::int64_t{static_cast<std::uint16_t>(record.Options & ~LoadMark)}}) {
    key.Add(value);
  }
  // All five texts feed the key, so a change to any of them gives a different key.
  for (const std::string* text : {&record.Subject, &record.Body, &record.To, &record.Cc, &record.Bcc}) {
    key.Add(*text);
  }
  return key.Value();
}

// A looser key from the start, end time and subject only; it still matches a record whose other
// details were edited.
std::uint64_t AppointmentMergeKey(const ScheduleRecord& record) {
  ContentHash key;
  for (const std::int64_t value :
       {std::int64_t{record.StartStamp}, std::int64_t{record.EndHour}, std::int64_t{record.EndMinute}}) {
    key.Add(value);
  }
  key.Add(record.Subject);
  return key.Value();
}

// An exact key match returns at once; otherwise the first merge-key match is returned, or -1 when
// neither is found.
int FindAppointment(const ScheduleTable& table, std::uint64_t key, std::uint64_t mergeKey) {
  int merged = -1;
  for (int k = 0; k < table.Count(); ++k) {
    const ScheduleRecord& record = table.Record(k);
    // Records marked deleted never match.
    if ((record.Options & OptDeleted) != 0) continue;
    if (AppointmentKey(record) == key) return k;
    // The check on merged keeps the first merge match while the scan goes on looking for an exact
    // one.
    if (merged < 0 && AppointmentMergeKey(record) == mergeKey) merged = k;
  }
  return merged;
}

}  // namespace yosmera
