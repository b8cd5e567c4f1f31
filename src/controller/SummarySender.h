// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A period's appointments as one summary mail: asked for from the menu (confirmed by the user, on
// the request channel) or sent unattended by the daily processing on its own channels.
#include "controller/StatusDisplay.h"
#include "log/EventLog.h"
#include "mail/MailChannel.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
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
    const Clock& clock;
    EventLog& log;
    Prompter& prompter;
    StatusDisplay& status;
    MailChannel& requestChannel;
  };
  explicit SummarySender(const Uses& uses) : uses_(uses) {}

  // The menu's summary command.
  void NotifyCommand(Period period);
  SummaryStart SendPeriodSummary(MailChannel& channel, Period period, bool unattended);

 private:
  Uses uses_;
};

}  // namespace yosmera
