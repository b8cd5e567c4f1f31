#pragma once
// One due reminder becomes one mail on the reminder channel.
#include "controller/AppContext.h"
#include "controller/StatusDisplay.h"
#include "mail/MailCtrl.h"
#include "schedule/DueSearch.h"

namespace yosmera {

class ReminderSender {
 public:
  ReminderSender(AppContext& context, StatusDisplay& status, CMailCtrl& channel)
      : context_(context), status_(status), channel_(channel) {}

  // Composes subject, body and recipients and starts the mail. 0, or -1 when the reminder has no
  // recipient (logged; nothing is sent).
  int SendReminderMail(const DueNotice& notice);
  bool IsBusy() const { return channel_.IsBusy(); }

 private:
  AppContext& context_;
  StatusDisplay& status_;
  CMailCtrl& channel_;
};

}  // namespace yosmera
