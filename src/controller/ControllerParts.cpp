// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/ControllerParts.h"

#include "common/StoredNames.h"

namespace yosmera {

// Builds every part in the order the header declares them, which is the order C++ initialises
// members in. Each part takes references only to members declared above it: the loader takes the
// status display, the daily processor takes the loader, the summary sender and two channels, and
// the run loop takes the reminders, the daily processor and the channels. Moving a member in the
// header could hand a part an object not yet built. The lambdas capture this and reach the
// reminders and summaries only when a mail ends, after construction. The request channel has no
// handler, and the test mail channel is not given to the run loop.
ControllerParts::ControllerParts(const ControllerServices& s, ControllerState& state)
    : reminderChannel(s.launcher, s.clock, s.mailHostPath, kReminderChannel),
      weeklyChannel(s.launcher, s.clock, s.mailHostPath, kWeeklySummaryChannel),
      dailyChannel(s.launcher, s.clock, s.mailHostPath, kDailySummaryChannel),
      requestChannel(s.launcher, s.clock, s.mailHostPath, kRequestedSummaryChannel),
      testMailChannel(s.launcher, s.clock, s.mailHostPath, kTestMailChannel),
      status(s.view),
      loader({state.settings, s.calendars, state.table, state.sendState, s.store, s.clock, state.log, s.prompter,
              s.view, status}),
      reminders({state.settings, state.table, state.sendState, s.clock, state.log, status, s.view, reminderChannel}),
      summaries({state.settings, state.table, state.sendState, s.store, s.clock, state.log, s.prompter, status,
                 requestChannel}),
      daily({state.settings, state.table, state.sendState, s.store, s.clock, state.log, loader, summaries,
             weeklyChannel, dailyChannel}),
      files({state.settings, s.calendars, state.table, s.store, s.clock, state.log, s.prompter, loader}),
      testMail({state.settings, state.log, testMailChannel}),
      runLoop({state.settings, state.table, state.sendState.MailsUnderWay(), s.launcher, s.store, s.clock, state.log,
               s.timers, s.prompter, s.view, status, reminders, daily},
              {
                  {reminderChannel, "スケジュールの送信に失敗しました",
                   [this](const MailResult& result) { return reminders.OnMailFinished(result); }},
                  {weeklyChannel, "週間スケジュールの送信に失敗しました",
                   [this](const MailResult& result) { return summaries.OnMailFinished(weeklyChannel, result); }},
                  {dailyChannel, "今日のスケジュールの送信に失敗しました。",
                   [this](const MailResult& result) { return summaries.OnMailFinished(dailyChannel, result); }},
                  {requestChannel, "スケジュールの送信に失敗しました。"},
              },
              s.startAtOnce),
      smtpPassword(s.vault, state.log, kSmtpPassword),
      calendarPassword(s.vault, state.log, kCalendarPassword) {}

}  // namespace yosmera
