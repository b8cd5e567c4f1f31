// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One due reminder becomes one mail on the reminder channel.
#include <optional>
#include <string>

#include "controller/EndedMail.h"
#include "controller/ReminderRetries.h"
#include "controller/SendStateKeeper.h"
#include "controller/StatusDisplay.h"
#include "log/EventLog.h"
#include "mail/MailChannel.h"
#include "platform/Clock.h"
#include "schedule/DueSearch.h"
#include "schedule/ScheduleTable.h"
#include "settings/Settings.h"

namespace yosmera {

// How the start of a reminder's mail went.
enum class ReminderStart {
  Started,      // the mail is under way on the reminder channel
  NoRecipient,  // logged; nothing is sent
  NotStarted,   // its work files cannot be written or the host cannot be run: the reminder is marked
                // unsent again, in memory and on disk, so it goes out once mail works again
};

// "MM/DD hh:mm subject" of an appointment, as the log lines of its reminders name it.
std::string AppointmentLabel(const ScheduleRecord& record);

class ReminderSender {
 public:
  struct Uses {
    const Settings& settings;
    ScheduleTable& table;
    SendStateKeeper& sendState;  // the marks of the table and the retry list
    const Clock& clock;
    EventLog& log;
    StatusDisplay& status;
    MailChannel& channel;
  };
  explicit ReminderSender(const Uses& uses) : uses_(uses) {}

  // Composes subject, body and recipients and starts the mail.
  ReminderStart SendReminderMail(const DueNotice& notice) { return Send(notice, 0); }
  // Sends again the reminder on the retry list whose time has come, the one due earliest first;
  // nothing when none is due. A retry whose appointment is gone, or no longer has the reminder
  // marked sent, is dropped: the search takes it up anew.
  std::optional<ReminderStart> SendDueRetry();
  // The reminder channel's mail ended. A mail the server did not take goes on the retry list until
  // it has had its retries; each retry and the giving up are logged. Says which reminder it was.
  EndedMail OnMailFinished(const MailResult& result);
  bool IsBusy() const { return uses_.channel.IsBusy(); }

 private:
  // The reminder whose mail is under way.
  struct InFlight {
    ReminderRetry retry;
    ScheduleRecord record;
  };

  ReminderStart Send(const DueNotice& notice, int failures);
  MinuteStamp NowStamp() const;

  Uses uses_;
  std::optional<InFlight> inFlight_;
};

}  // namespace yosmera
