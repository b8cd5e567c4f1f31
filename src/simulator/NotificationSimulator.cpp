// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/NotificationSimulator.h"

#include "mail/MailBody.h"
#include "schedule/ControlTime.h"
#include "settings/NoticeKinds.h"
#include "simulator/SimulationLogLines.h"

namespace yosmera {
namespace {

// The run loop sends at most this many reminders per clock hour.
constexpr std::int32_t kNoticesPerHour = 6;

}  // namespace

NotificationSimulator::NotificationSimulator(const ScheduleTable& table, const Settings& settings)
    : table_(table), settings_(settings) {}

// Times run from 00:00 on the start date to 23:59 on the end date. A same-day run gives days 0 and
// is allowed, an end date before the start is refused, and a span above kLongRangeDays needs
// longRangeConfirmed.
TestRunStart NotificationSimulator::BeginTestRun(const CalendarDate& startDate, const CalendarDate& endDate,
                                                 bool longRangeConfirmed) {
  const Calendar& calendar = table_.Calendar();
  const LocalTime start = LocalTimeOf(calendar, startDate, 0, 0);
  const LocalTime end = LocalTimeOf(calendar, endDate, 23, 59);
  const DayNumber days = ToDayNumber(calendar, end) - ToDayNumber(calendar, start);
  if (days < 0) return TestRunStart::EndBeforeStart;
  if (days > kLongRangeDays && !longRangeConfirmed) return TestRunStart::LongRangeUnconfirmed;

  // A started run discards the previous run's log, while a refused start leaves it as it was.
  log_.clear();
  StartSimulationClock(state_, table_, start, end);
  now_ = start;
  // A new run counts its own hours: a count left from a stopped run must not spill into it.
  noticesThisHour_ = 0;
  counterHour_ = -1;
  running_ = true;
  Append(DayBannerLine(start));
  ShowHour();
  return TestRunStart::Started;
}

TickResult NotificationSimulator::Tick() {
  // Reset each tick so the flags report only what this tick's steps changed.
  tick_ = TickResult{};
  // At most kStepsPerTick simulated minutes pass per tick, and a step that ends the run stops the
  // loop early.
  for (int step = 0; step < kStepsPerTick && running_; ++step) Step();
  return tick_;
}

void NotificationSimulator::Step() {
  if (!running_) return;
  if (powerOff_) {
    // The computer is off: time passes, nothing is searched and no new day is announced.
    if (AdvanceClock(false)) ShowHourIfChanged();
    return;
  }
  StepPoweredOn();
}

// Returns when the clock passes the end day; with the power off the clock still advances, so the
// loop ends either way.
void NotificationSimulator::RunToEnd() {
  while (running_) Step();
}

void NotificationSimulator::Stop() {
  running_ = false;
  Append(kForcedStopLine);
}

void NotificationSimulator::TogglePower() {
  powerOff_ = !powerOff_;
  Append(powerOff_ ? kPowerOffLine : kPowerOnLine);
}

const char* NotificationSimulator::PowerButtonCaption() const { return powerOff_ ? "電源ON" : "電源OFF"; }

void NotificationSimulator::StepPoweredOn() {
  const LocalTime t = state_.SimNow;
  const DueSettings due = DueSettingsFrom(settings_.notice);
  // The daily run is checked before the reminder search, so both can happen in the same minute.
  if (DailyRunDueAt(table_, state_.SimLastDailyRun, t, due.DailyTime)) RunDailyProcessing(t);

  // The counter restarts whenever the clock hour differs from the last step's, including on the
  // first step of a run, since counterHour_ starts at -1.
  if (t.hour != counterHour_) {
    noticesThisHour_ = 0;
    counterHour_ = t.hour;
  }
  // At most one reminder is reported per simulated minute.
  const DueNotice notice = FindSimulatedDueNotice(state_, table_, due);
  if (notice.Index >= 0) ReportNotice(notice, t, due);

  if (AdvanceClock(true)) ShowHourIfChanged();
}

void NotificationSimulator::RunDailyProcessing(const LocalTime& t) {
  const NoticeSettings& notice = settings_.notice;
  // Recorded first so that DailyRunDueAt sees this run at the next step.
  state_.SimLastDailyRun = t;
  Append(StampPrefix(0, t) + "日次処理の実行\n");
  // Nothing is read: the line only shows that the real run would read the file here.
  if (settings_.base.DailyReread == 1) Append(StampPrefix(0, t) + "スケジュールファイル自動読み込み実行\n");
  if (notice.SendWeeklySummary == 1) {
    if (const std::optional<Period> week =
            WeeklySendDueAt(table_, state_.SimLastWeeklySend, t, notice.WeeklySummaryDay)) {
      state_.SimLastWeeklySend = t;
      AppendTitleLine(t, *week);
    }
  }
  // With DailyTime 540 (9:00), a run at 8:30, minute 510, lists yesterday, while one at 9:00 or
  // later lists today.
  if (notice.SendDailySummary == 1) {
    // Before the daily time the run catches up a missed day: yesterday's appointments.
    AppendTitleLine(t, MinuteOfDay(t) < notice.DailyTime ? Period::Yesterday : Period::Today);
  }
}

void NotificationSimulator::AppendTitleLine(const LocalTime& t, Period period) {
  Append(StampPrefix(0, t) + BuildPeriodListing(table_, t, period).PeriodTitle + "\n");
}

void NotificationSimulator::ReportNotice(const DueNotice& notice, const LocalTime& t, const DueSettings& due) {
  std::string prefix = StampPrefix(notice.Index + 1, t);
  // Past six in an hour the reminder is still logged, but it is marked and does not raise the
  // count.
  if (noticesThisHour_ >= kNoticesPerHour) {
    prefix += kHourlyLimitMark;  // the run loop would only log this one
  } else {
    ++noticesThisHour_;
  }
  Append(prefix + NoticeText(notice.Kind, notice.Record, due) + "\n");

  std::string body = notice.Record.Body;
  std::vector<std::string> attachments;
  // The body is expanded only to catch mark errors; the expanded text and attachments are
  // discarded.
  if (const std::optional<BodyMarkError> error = ExpandMailBody(body, attachments, true)) {
    Append(prefix + BodyErrorText(notice.Record, error->text) + "\n");
  }
}

bool NotificationSimulator::AdvanceClock(bool bannerOnNewDay) {
  const ClockStep step = AdvanceSimulationClock(state_, table_.Calendar(), now_);
  // Reaching the end stops the run and logs the finish line; returning false tells callers not to
  // refresh the hour.
  if (step == ClockStep::Over) {
    running_ = false;
    Append(kFinishLine);
    return false;
  }
  // A day change while the power is off gets no banner.
  if (step == ClockStep::NewDay && bannerOnNewDay) {
    Append(DayBannerLine(now_));
    tick_.scrollToEnd = true;
  }
  return true;
}

void NotificationSimulator::ShowHourIfChanged() {
  if (now_.hour != shownHour_) ShowHour();
}

void NotificationSimulator::ShowHour() {
  hourText_ = SimulatedHourText(now_);
  shownHour_ = static_cast<std::int16_t>(now_.hour);
  tick_.textsChanged = true;
}

void NotificationSimulator::Append(const std::string& line) {
  log_ += line;
  tick_.textsChanged = true;
}

}  // namespace yosmera
