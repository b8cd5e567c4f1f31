// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One due reminder becomes one mail on the reminder channel.
#include <optional>
#include <string>

#include "controller/ControllerView.h"
#include "controller/EndedMail.h"
#include "controller/Outbox.h"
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
  NotStarted,   // it cannot be recorded as under way, its work files cannot be written or the host
                // cannot be run: the reminder is marked unsent again, in memory and on disk, so it
                // goes out once mail works again
};

// "MM/DD hh:mm subject" of an appointment, as the log lines of its reminders name it.
std::string AppointmentLabel(const ScheduleRecord& record);

// A reminder's mail is recorded as under way (with the mails under way of the send state) before
// the search's mark reaches the disk and before its host starts, and it is settled by its end:
// whatever instant the program dies, the next start finds it and sends it again unless the server
// may have it.
class ReminderSender {
 public:
  struct Uses {
    const Settings& settings;
    ScheduleTable& table;
    SendStateKeeper& sendState;  // the marks of the table, the retry list, the mails under way
    const Clock& clock;
    EventLog& log;
    StatusDisplay& status;
    ControllerView& view;  // told of a reminder whose mail cannot start
    MailChannel& channel;
  };
  explicit ReminderSender(const Uses& uses) : uses_(uses) {}

  // Composes subject, body and recipients and starts the mail of the reminder the search found
  // (and marked in memory).
  ReminderStart SendReminderMail(const DueNotice& notice) { return Send(notice, 0); }
  // A reminder the hour's limit refuses: its mark is kept, so it is never mailed.
  void RefuseOverLimit(const DueNotice& notice);
  // Sends again the reminder on the retry list whose time has come, the one due earliest first;
  // nothing when none is due. A retry whose appointment is gone, or no longer has the reminder
  // marked sent, is dropped: the search takes it up anew.
  std::optional<ReminderStart> SendDueRetry();
  // The reminder channel's mail ended, or one that an earlier run left under way was found ended.
  // A mail the server did not take goes on the retry list until it has had its retries; one whose
  // host never ran goes out again at once; one the server may have taken stays sent and is logged.
  // Says which reminder it was and what happens next.
  EndedMail OnMailFinished(const MailResult& result);
  bool IsBusy() const { return uses_.channel.IsBusy(); }

 private:
  ReminderStart Send(const DueNotice& notice, int failures);
  // Gives a mail's end its effect on the reminder's mark and the retry list.
  EndedMail Settle(const ReminderInFlight& reminder, int index, const MailResult& result);
  // Sets or clears `kind` in the record's SentKinds, in memory and on disk.
  void StoreMark(int index, NoticeKind kind, bool sent);
  // The search's mark of the notice's record, as it stands in memory, to the disk.
  void WriteSearchMark(const DueNotice& notice);
  MinuteStamp NowStamp() const;

  Uses uses_;
};

}  // namespace yosmera
