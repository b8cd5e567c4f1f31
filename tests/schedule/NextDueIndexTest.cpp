// SPDX-License-Identifier: GPL-3.0-or-later
// The searches return at once while the index says nothing can be due. Whatever the schedule, the
// settings, the power-off gaps and the changes made between searches, they must find exactly what
// a plain scan of every record finds, in the same order.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "DueSearchTestSupport.h"
#include "schedule/DueSearch.h"
#include "simulator/SimulationClock.h"
#include "support/FakeClock.h"

namespace yosmera {
namespace {

using Found = std::tuple<std::int64_t, int, int>;  // minute stamp, record, kind

// The search as it was before the index: one round over every record from the cursor on.
DueNotice PlainScan(ScheduleTable& table, const DueSettings& settings, const LocalTime& now, int& cursor) {
  // The round begins one past where the previous call stopped. i starts at cursor - 1 and is
  // incremented before each use, wrapping to 0 at count, so each record is looked at once per
  // call. With 40 records and cursor 38, the order is 38, 39, 0, 1, …, 37.
  const int count = table.Count();
  DueNotice notice;
  int i = cursor - 1;
  for (int n = 0; n < count; ++n) {
    if (++i >= count) i = 0;
    // A writable record is taken because a hit updates its sent kinds in place.
    ScheduleRecord& record = table.RecordToChange(i);
    // DueKindFor receives the candidates built from this record's already-sent kinds and the
    // notice mask. Zero means this record has nothing due at now.
    const NoticeKind kind =
        DueKindFor(table, CandidateKinds(record, record.SentKinds, settings.NoticeMask), settings, record, now);
    if (kind == 0) continue;
    notice = DueNotice{i, record, kind};
    // Marking the kind as sent on the record makes the next call in the same minute skip it. That
    // is how several due kinds come out one per call.
    record.SentKinds = static_cast<std::uint16_t>(record.SentKinds | kind);
    break;
  }
  // After a hit the cursor points just past the found record. After a full round with no hit, i
  // ends at cursor - 1 (wrapped), so the cursor comes back unchanged. The test requires DueSearch
  // to leave its own DueCursor at this same value.
  cursor = i + 1 >= count ? 0 : i + 1;
  return notice;
}

// The simulated search before the index: from the first record, against the simulation's words.
DueNotice PlainSimulatedScan(const ScheduleTable& table, const DueSettings& settings, const LocalTime& now,
                             std::vector<std::uint16_t>& sent) {
  // Unlike PlainScan, this always starts from record 0 and keeps no cursor. The table stays const
  // because the sent kinds live in the caller's vector, one word per record index.
  for (int i = 0; i < table.Count(); ++i) {
    const ScheduleRecord& record = table.Record(i);
    // sent must have at least Count() entries. The simulated test sizes it once and never appends
    // records.
    std::uint16_t& word = sent[static_cast<std::size_t>(i)];
    const NoticeKind kind = DueKindFor(table, CandidateKinds(record, word, settings.NoticeMask), settings, record, now);
    if (kind == 0) continue;
    word = static_cast<std::uint16_t>(word | kind);
    return DueNotice{i, record, kind};
  }
  // A default DueNotice stands for nothing due.
  return {};
}

// Draws records, settings and disturbances from one seeded mt19937. A seed therefore replays the
// same run, and SCOPED_TRACE(seed) is enough to reproduce a failure.
class RandomSchedule {
 public:
  explicit RandomSchedule(unsigned seed) : random_(seed) {}

  // Both bounds are inclusive.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // Chance(1) comes true about once in a hundred calls.
  bool Chance(int percent) { return Between(1, 100) <= percent; }

  ScheduleRecord Record(const Calendar& calendar) {
    test::FakeClock start(2024, 1, 1);
    // The offset runs from three days before to a hundred days after the fixed start, so some
    // records are already past and others lie far ahead.
    start.AdvanceMinutes(Between(-3 * 1440, 100 * 1440));
    ScheduleRecord record = test::Appointment(calendar, start.Now(), static_cast<std::uint16_t>(Between(0, 31)),
                                              "予定" + std::to_string(Between(0, 999)));
    if (Chance(10)) record.Options |= OptIndividual;
    if (Chance(5)) record.Options |= OptDeleted;
    // About 5% of records begin with sent kinds already set: half with kNothingMoreToSend, half
    // with a random 7-bit word. The searches must then skip or partly skip them.
    if (Chance(5)) record.SentKinds = Chance(50) ? kNothingMoreToSend : static_cast<std::uint16_t>(Between(0, 127));
    // Negative lead days and minutes are drawn on purpose, so those values go through both
    // searches too.
    record.LeadDays = Between(-1, 6);
    record.LeadMinutes = Between(-30, 900);
    return record;
  }

  DueSettings Settings() {
    DueSettings settings;
    settings.NoticeMask =
        static_cast<std::uint16_t>(Between(0, 7) | (Chance(50) ? SetDay : 0) | (Chance(50) ? SetTime : 0));
    settings.SendSetDayCount = Between(0, 5);
    settings.SendSetTimeCount = Between(0, 600);
    // A minute of the day, from 0 to 1439.
    settings.DailyTime = Between(0, 1439);
    return settings;
  }

  // Between searches: sometimes a record changes, one is added, or the settings change.
  void Disturb(ScheduleTable& a, ScheduleTable& b, DueSettings& settings) {
    if (Chance(1)) settings = Settings();
    if (Chance(2) && a.Count() > 0) {
      const int i = Between(0, a.Count() - 1);
      const std::uint16_t methods = static_cast<std::uint16_t>(Between(0, 31));
      a.RecordToChange(i).Methods = methods;
      b.RecordToChange(i).Methods = methods;
    }
    // The appended record is drawn once so both tables get the same one. IsFull keeps Append
    // within capacity.
    if (Chance(1) && !a.IsFull()) {
      const ScheduleRecord record = Record(a.Calendar());
      a.Append(record);
      b.Append(record);
    }
  }

 private:
  std::mt19937 random_;
};

TEST(NextDueIndexTest, TheRealSearchFindsWhatAPlainScanFinds) {
  // Four seeds, 40 records each, 86,400 simulated minutes (60 × 1440) per seed.
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    RandomSchedule random(seed);
    test::FakeClock clock(2024, 1, 1);
    ScheduleTable indexed(clock);
    ScheduleTable plain(clock);
    for (int i = 0; i < 40; ++i) {
      const ScheduleRecord record = random.Record(indexed.Calendar());
      indexed.Append(record);
      plain.Append(record);
    }
    DueSettings settings = random.Settings();
    DueSearch search;
    int plainCursor = 0;
    std::vector<Found> foundIndexed;
    std::vector<Found> foundPlain;
    for (int minute = 0; minute < 60 * 1440; ++minute) {
      clock.AdvanceMinutes(1);
      if (random.Chance(1)) {
        // Jumps of one hour to three days make a search catch up over many minutes at once.
        clock.AdvanceMinutes(random.Between(60, 3 * 1440));  // the computer was off
      }
      random.Disturb(indexed, plain, settings);
      const std::int64_t stamp = ToMinuteStamp(plain.Calendar(), clock.Now());
      // Several searches in one minute, as after a power-on: every due kind comes out one by one.
      for (int again = 0; again < 3; ++again) {
        // Both pushes come before the break, so the empty result that ends the minute is compared
        // too.
        const DueNotice a = search.FindDueNotice(indexed, settings, clock);
        const DueNotice b = PlainScan(plain, settings, clock.Now(), plainCursor);
        foundIndexed.emplace_back(stamp, a.Index, a.Kind);
        foundPlain.emplace_back(stamp, b.Index, b.Kind);
        // Stops this seed at the first minute where the cursors differ, printing that minute.
        ASSERT_EQ(search.DueCursor, plainCursor) << minute;
        if (a.Index < 0) break;
      }
    }
    EXPECT_EQ(foundIndexed, foundPlain);
    // More than 40 real hits are required. Otherwise two searches that both never find anything
    // would also pass.
    EXPECT_GT(std::count_if(foundPlain.begin(), foundPlain.end(), [](const Found& f) { return std::get<1>(f) >= 0; }),
              40);
  }
}

TEST(NextDueIndexTest, TheSimulatedSearchFindsWhatAPlainScanFinds) {
  // Only the settings change between steps here; the table itself is never changed.
  for (unsigned seed = 11; seed <= 14; ++seed) {
    SCOPED_TRACE(seed);
    RandomSchedule random(seed);
    test::FakeClock clock(2024, 1, 1);
    ScheduleTable table(clock);
    for (int i = 0; i < 60; ++i) table.Append(random.Record(table.Calendar()));
    DueSettings settings = random.Settings();
    SimulationState state;
    StartSimulationClock(state, table, test::At(2024, 1, 1), test::At(2024, 2, 29, 23, 59));
    // Starts all zero. At the end it must equal the simulation's own words in state.SimSentKinds.
    std::vector<std::uint16_t> plainSent(static_cast<std::size_t>(table.Count()), 0);
    std::vector<Found> foundIndexed;
    std::vector<Found> foundPlain;
    LocalTime now;
    // A do-while searches the first simulated instant before the clock advances, and stops once
    // AdvanceSimulationClock reports Over.
    do {
      if (random.Chance(1)) settings = random.Settings();
      const std::int64_t stamp = ToMinuteStamp(table.Calendar(), state.SimNow);
      // One search per simulated step, against a scan that always restarts from record 0.
      const DueNotice a = FindSimulatedDueNotice(state, table, settings);
      const DueNotice b = PlainSimulatedScan(table, settings, state.SimNow, plainSent);
      foundIndexed.emplace_back(stamp, a.Index, a.Kind);
      foundPlain.emplace_back(stamp, b.Index, b.Kind);
    } while (AdvanceSimulationClock(state, table.Calendar(), now) != ClockStep::Over);
    EXPECT_EQ(foundIndexed, foundPlain);
    EXPECT_EQ(state.SimSentKinds, plainSent);
  }
}

}  // namespace
}  // namespace yosmera
