// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One due reminder becomes one mail on the reminder channel.
#include <optional>
#include <string>

#include "controller/AppContext.h"
#include "controller/ReminderRetries.h"
#include "controller/StatusDisplay.h"
#include "mail/MailCtrl.h"
#include "schedule/DueSearch.h"

namespace yosmera {

inline constexpr int kMailNotStarted = -2;
inline constexpr int kNoRetryDue = 1;

// "MM/DD hh:mm subject" of an appointment, as the log lines of its reminders name it.
std::string AppointmentLabel(const ScheduleRecord& record);

class ReminderSender {
 public:
  ReminderSender(AppContext& context, StatusDisplay& status, CMailCtrl& channel)
      : context_(context), status_(status), channel_(channel) {}

  // Composes subject, body and recipients and starts the mail. 0; -1 when the reminder has no
  // recipient (logged; nothing is sent); kMailNotStarted when the mail could not even be started
  // (its work files cannot be written, the script host cannot be run): the reminder is marked
  // unsent again, in memory and on disk, so it goes out once mail works again.
  int SendReminderMail(const DueNotice& notice) { return Send(notice, 0); }
  // Sends again the reminder on the retry list whose time has come, the one due earliest first,
  // with the results of SendReminderMail; kNoRetryDue when none is due. A retry whose appointment
  // is gone, or no longer has the reminder marked sent, is dropped: the search takes it up anew.
  int SendDueRetry();
  // The reminder channel's mail ended with Poll's `result`. A mail the server did not take goes
  // on the retry list until it has had its retries; each retry and the giving up are logged.
  void OnMailFinished(int result);
  bool IsBusy() const { return channel_.IsBusy(); }

 private:
  // The reminder whose mail is under way.
  struct InFlight {
    ReminderRetry retry;
    ScheduleRecord record;
  };

  int Send(const DueNotice& notice, int failures);
  MinuteStamp NowStamp() const;

  AppContext& context_;
  StatusDisplay& status_;
  CMailCtrl& channel_;
  std::optional<InFlight> inFlight_;
};

}  // namespace yosmera
