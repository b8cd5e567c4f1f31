// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/AppointmentKeys.h"

#include <string>
#include <string_view>

namespace yosmera {
namespace {

// FNV-1a, fed field by field; each text is preceded by its length, so no two records that differ
// can feed the same bytes.
class KeyHash {
 public:
  void Add(std::int64_t value) { Add(std::string_view(reinterpret_cast<const char*>(&value), sizeof value)); }
  void Add(const std::string& text) {
    Add(static_cast<std::int64_t>(text.size()));
    Add(std::string_view(text));
  }
  std::uint64_t Value() const { return hash_; }

 private:
  void Add(std::string_view bytes) {
    for (const char c : bytes) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  std::uint64_t hash_ = 1469598103934665603ULL;
};

}  // namespace

std::uint64_t AppointmentKey(const ScheduleRecord& record) {
  KeyHash key;
  for (const std::int64_t value :
       {std::int64_t{record.StartStamp}, std::int64_t{record.EndHour}, std::int64_t{record.EndMinute},
        std::int64_t{record.LeadMinutes}, std::int64_t{record.LeadDays}, std::int64_t{record.Methods},
        std::int64_t{static_cast<std::uint16_t>(record.Options & ~LoadMark)}}) {
    key.Add(value);
  }
  for (const std::string* text : {&record.Subject, &record.Body, &record.To, &record.Cc, &record.Bcc}) {
    key.Add(*text);
  }
  return key.Value();
}

std::uint64_t AppointmentMergeKey(const ScheduleRecord& record) {
  KeyHash key;
  for (const std::int64_t value :
       {std::int64_t{record.StartStamp}, std::int64_t{record.EndHour}, std::int64_t{record.EndMinute}}) {
    key.Add(value);
  }
  key.Add(record.Subject);
  return key.Value();
}

int FindAppointment(const ScheduleTable& table, std::uint64_t key, std::uint64_t mergeKey) {
  int merged = -1;
  for (int k = 0; k < table.Count(); ++k) {
    const ScheduleRecord& record = table.Record(k);
    if ((record.Options & OptDeleted) != 0) continue;
    if (AppointmentKey(record) == key) return k;
    if (merged < 0 && AppointmentMergeKey(record) == mergeKey) merged = k;
  }
  return merged;
}

}  // namespace yosmera
