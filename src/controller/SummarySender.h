// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A period's appointments as one summary mail: asked for from the menu (confirmed by the user, on
// the request channel) or sent unattended by the daily processing on its own channels. The daily
// processing's summaries are recorded as under way with the run they belong to before their hosts
// can start; one that was not handed over goes out once more, also after a restart.
#include "controller/EndedMail.h"
#include "controller/SendStateKeeper.h"
#include "controller/StatusDisplay.h"
#include "log/EventLog.h"
#include "mail/MailChannel.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "schedule/PeriodListing.h"
#include "schedule/ScheduleTable.h"
#include "settings/Settings.h"

namespace yosmera {

enum class SummaryStart {
  Started,      // the mail is under way
  Declined,     // the user cancelled the confirmation
  Busy,         // the channel took another mail while the user confirmed (told to the user)
  NoRecipient,  // told to the user, or logged when unattended
  NotStarted,   // its work files cannot be written or the host cannot be run (logged)
};

class SummarySender {
 public:
  struct Uses {
    const Settings& settings;
    const ScheduleTable& table;
    SendStateKeeper& sendState;  // the mails under way
    SettingsStore& store;        // the records of the daily run and the weekly summary
    const Clock& clock;
    EventLog& log;
    Prompter& prompter;
    StatusDisplay& status;
    MailChannel& requestChannel;
  };
  explicit SummarySender(const Uses& uses) : uses_(uses) {}

  // The menu's summary command.
  void NotifyCommand(Period period);
  // Sends, unattended on `channel`, the daily processing's summary that `entry` records as under way
  // (saved before): the period around the start of its daily run. One that does not start leaves
  // the mails under way.
  SummaryStart SendUnderWay(MailChannel& channel, const OutboxEntry& entry);
  // The summary channel's mail ended, or one that an earlier run left under way was found ended. A
  // summary the server did not take, or whose host never ran although its daily run was recorded,
  // goes out once more; one whose daily run was not recorded is left to that run, which runs again.
  // Says which summary it was and what happens next.
  EndedMail OnMailFinished(MailChannel& channel, const MailResult& result);

 private:
  SummaryStart Send(MailChannel& channel, Period period, const LocalTime& base, bool unattended, RunId run);
  // The listing's base: the start of the daily run.
  LocalTime BaseOf(const SummaryInFlight& summary) const;
  // Whether the daily run that sent the summary, or the weekly send, was recorded.
  bool RunRecorded(const SummaryInFlight& summary) const;

  Uses uses_;
};

}  // namespace yosmera
