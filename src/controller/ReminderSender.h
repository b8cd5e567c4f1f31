#pragma once
// One due reminder becomes one mail on the reminder channel.
#include "controller/AppContext.h"
#include "controller/StatusDisplay.h"
#include "mail/MailCtrl.h"
#include "schedule/DueSearch.h"

namespace yosmera {

inline constexpr int kMailNotStarted = -2;

class ReminderSender {
 public:
  ReminderSender(AppContext& context, StatusDisplay& status, CMailCtrl& channel)
      : context_(context), status_(status), channel_(channel) {}

  // Composes subject, body and recipients and starts the mail. 0; -1 when the reminder has no
  // recipient (logged; nothing is sent); kMailNotStarted when the mail could not even be started
  // (its work files cannot be written, the script host cannot be run): the reminder is marked
  // unsent again, in memory and on disk, so it goes out once mail works again.
  int SendReminderMail(const DueNotice& notice);
  bool IsBusy() const { return channel_.IsBusy(); }

 private:
  AppContext& context_;
  StatusDisplay& status_;
  CMailCtrl& channel_;
};

}  // namespace yosmera
