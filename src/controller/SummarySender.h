// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A period's appointments as one summary mail: asked for from the menu (confirmed by the user, on
// the request channel) or sent unattended by the daily processing on its own channels.
#include "controller/AppContext.h"
#include "controller/StatusDisplay.h"
#include "mail/MailCtrl.h"
#include "platform/Prompter.h"
#include "schedule/PeriodListing.h"

namespace yosmera {

class SummarySender {
 public:
  SummarySender(AppContext& context, Prompter& prompter, StatusDisplay& status, CMailCtrl& requestChannel)
      : context_(context), prompter_(prompter), status_(status), requestChannel_(requestChannel) {}

  // The menu's summary command.
  void NotifyCommand(Period period);
  // 0 once the mail was started; -1 when the user cancelled or there is no recipient.
  int SendPeriodSummary(CMailCtrl& channel, Period period, bool unattended);

 private:
  AppContext& context_;
  Prompter& prompter_;
  StatusDisplay& status_;
  CMailCtrl& requestChannel_;
};

}  // namespace yosmera
