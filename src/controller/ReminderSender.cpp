// SPDX-License-Identifier: GPL-3.0-or-later
// One due reminder becomes one mail on the reminder channel.
#include "controller/ReminderSender.h"

#include <cinttypes>

#include "common/FormatText.h"
#include "common/Utf16Text.h"
#include "controller/AddressLists.h"
#include "controller/AppointmentKeys.h"
#include "controller/MailFromSettings.h"
#include "mail/AppointmentSubject.h"
#include "mail/MailBody.h"
#include "schedule/ScheduleRecord.h"

namespace yosmera {
namespace {

// Room for the settle key: 16 hex digits, a slash and the kind.
constexpr std::size_t kKeyUnits = 24;

// The log tag of each kind; a value outside these cases, as one read from a file could be, gives
// empty text.
const char* KindTag(NoticeKind kind) {
  switch (kind) {
    case JustTime: return "[予定日時＿]";
    case SchDay: return "[予定日＿＿]";
    case DayBefore: return "[１日前＿＿]";
    case RecordSetDay: return "[指定日数前]";
    case RecordSetTime: return "[指定時間前]";
    case SetDay: return "(指定日数前)";
    case SetTime: return "(指定時間前)";
  }
  return "";
}

}  // namespace

// Start keeps months from 0, hence the + 1.
std::string AppointmentLabel(const ScheduleRecord& r) {
  return FormatText(kBodyCapacity, "%02d/%02d %02d:%02d %s", r.Start.month + 1, r.Start.monthDay, r.Start.hour,
                    r.Start.minute, r.Subject.c_str());
}

// The clock's local time as a minute stamp on the table's calendar, the scale of the retry list.
MinuteStamp ReminderSender::NowStamp() const { return ToMinuteStamp(uses_.table.Calendar(), uses_.clock.Now()); }

// An index outside the table does nothing; the disk is written only when the kind's bit actually
// changes.
void ReminderSender::StoreMark(int index, NoticeKind kind, bool sent) {
  if (index < 0 || index >= uses_.table.Count()) return;
  const std::uint16_t before = uses_.table.Record(index).SentKinds;
  const auto after = static_cast<std::uint16_t>(sent ? before | kind : before & ~kind);
  if (after != before) uses_.sendState.Files().StoreSentKinds(uses_.table, after, index);
}

// Writes whatever SentKinds holds in memory, which includes the mark the search set.
void ReminderSender::WriteSearchMark(const DueNotice& notice) {
  if (notice.Index < 0 || notice.Index >= uses_.table.Count()) return;
  uses_.sendState.Files().StoreSentKinds(uses_.table, uses_.table.Record(notice.Index).SentKinds, notice.Index);
}

// With the mark on disk the search does not find this reminder again, so the refused reminder is
// never mailed.
void ReminderSender::RefuseOverLimit(const DueNotice& notice) {
  WriteSearchMark(notice);
  uses_.log.WriteLog("送信回数オーバー %s", AppointmentLabel(notice.Record).c_str());
}

// Each due try is matched against the table; one that matches no record is dropped, the shortened
// list saved, and the next due try is looked at.
std::optional<ReminderStart> ReminderSender::SendDueRetry() {
  while (const std::optional<ReminderRetry> retry = uses_.sendState.Retries().TakeDue(NowStamp())) {
    const ScheduleTable& table = uses_.table;
    for (int k = 0; k < table.Count(); ++k) {
      const ScheduleRecord& r = table.Record(k);
      // A retry still applies only while its record is not deleted, has the kind marked sent and
      // still has the same key.
      if ((r.SentKinds & retry->kind) == 0 || (r.Options & OptDeleted) != 0 ||
          AppointmentKey(r) != retry->appointment) {
        continue;
      }
      DueNotice notice{k, r, retry->kind};
      // Only the copy handed to Send loses the kind's bit; the table's record keeps it set, and
      // that is what WriteSearchMark writes.
      notice.Record.SentKinds = static_cast<std::uint16_t>(r.SentKinds & ~retry->kind);
      uses_.log.WriteLog("再送信(%d回目) %s", retry->failures, AppointmentLabel(r).c_str());
      // The failures travel with the mail so its under-way entry and its settling know which try
      // this was.
      return Send(notice, retry->failures);
    }
    uses_.sendState.SaveRetries();
  }
  return std::nullopt;
}

EndedMail ReminderSender::OnMailFinished(const MailResult& result) {
  Outbox& underWay = uses_.sendState.MailsUnderWay();
  // The reminder channel has at most one mail under way; none found means this end was already
  // settled and returns an empty result.
  const OutboxEntry* found = underWay.Find(uses_.channel.Id());
  if (!found) return {};
  EndedMail mail;
  if (const auto* reminder = std::get_if<ReminderInFlight>(&found->mail)) {
    // An entry that is not a reminder is removed below without any effect; FindAppointment gives a
    // negative index when no record has either key.
    mail = Settle(*reminder, FindAppointment(uses_.table, reminder->appointment, reminder->mergeKey), result);
  }
  // Only once its end has had its effect: a crash before this point settles it once more, to the
  // same effect.
  underWay.Remove(uses_.channel.Id());
  uses_.sendState.SaveMailsUnderWay();
  return mail;
}

EndedMail ReminderSender::Settle(const ReminderInFlight& reminder, int index, const MailResult& result) {
  EndedMail mail{{},
                 FormatText(kKeyUnits, "%016" PRIx64 "/%u", reminder.appointment, unsigned{reminder.kind}),
                 {},
                 false};
  if (index < 0) return mail;  // the appointment is gone: nothing is left to remind of
  // From here the index is known to be in the table.
  const ScheduleRecord& r = uses_.table.Record(index);
  mail.about = AppointmentLabel(r);
  // The retry is keyed by the record as it stands now, so a record found by its merge key after
  // its contents changed is listed under its new key.
  const ReminderRetry retry{AppointmentKey(r), reminder.kind, reminder.failures, NowStamp()};
  switch (result.outcome) {
    case MailOutcome::CouldNotStart:
      // Nothing went out: a first send is the search's to find again, a retry goes back on the list.
      mail.outlook = "送信出来るようになり次第送信します";
      mail.retrying = true;
      // A first send's mark is cleared so the search finds it again; a retry keeps its mark and
      // goes back on the list with its failure count unchanged.
      if (reminder.failures == 0) {
        StoreMark(index, reminder.kind, false);
        return mail;
      }
      StoreMark(index, reminder.kind, true);
      uses_.sendState.Retries().PutBack(retry);
      uses_.sendState.SaveRetries();
      return mail;
    case MailOutcome::NotTaken:
      // The mark stays set; AddFailure decides whether one more try follows.
      StoreMark(index, reminder.kind, true);
      if (const std::optional<ReminderRetry> next = uses_.sendState.Retries().AddFailure(retry, NowStamp())) {
        // The hour and minute of the next try: a due of 2000 shows 09:20.
        mail.outlook = FormatText(kBodyCapacity, "送信出来なかったため%02d:%02dに再送信します",
                                  next->due % kMinutesPerDay / 60, next->due % 60);
        mail.retrying = true;
        uses_.log.WriteLog("%s %s", mail.outlook.c_str(), mail.about.c_str());
        uses_.sendState.SaveRetries();
      } else {
        // Reached once the failures already number all the waits, 3 with the listed ones.
        mail.outlook = FormatText(kBodyCapacity, "再送信を%d回行いましたが送信出来ませんでした", reminder.failures);
        uses_.log.WriteLog("%s %s", mail.outlook.c_str(), mail.about.c_str());
      }
      return mail;
    case MailOutcome::Uncertain:
      // Sent again it could arrive twice: it stays sent.
      mail.outlook = "送信されたか確認出来ません";
      uses_.log.WriteLog("%s %s", mail.outlook.c_str(), mail.about.c_str());
      StoreMark(index, reminder.kind, true);
      return mail;
    case MailOutcome::Sent:
    case MailOutcome::Failed:
    case MailOutcome::TimedOut:
    // Every other end keeps the mark set; a Failed or TimedOut mail gets no retry here.
    case MailOutcome::StillRunning: StoreMark(index, reminder.kind, true); return mail;
  }
  return mail;
}

ReminderStart ReminderSender::Send(const DueNotice& notice, int failures) {
  const ScheduleRecord& r = notice.Record;
  const NoticeSettings& settings = uses_.settings.notice;
  const std::string endTime = EndTimeText(r);
  // Months count from 0 and years from 1900 in Start.
  const int month = r.Start.month + 1;
  const int year = r.Start.year + 1900;

  const std::string subject = AppointmentSubject(r, settings);

  std::string body = r.Body;
  std::vector<std::string> attachments;
  // On a script error in the body the raw body is sent instead and the error is logged with the
  // appointment's start and end.
  if (const std::optional<BodyMarkError> error = ExpandMailBody(body, attachments, false)) {
    const std::string line =
        FormatText(kBodyCapacity, "メール本文スクリプトエラー：%s(%04d/%02d/%02d %02d:%02d-%s)", error->text.c_str(),
                   year, month, r.Start.monthDay, r.Start.hour, r.Start.minute, endTime.c_str());
    uses_.log.WriteLog("%s", line.c_str());
    body = r.Body;
  }
  // With the setting at 1, the start and end line is put above the body.
  if (settings.BodyWithStart == 1) {
    body = FormatText(kBodyCapacity, "%04d/%02d/%02d %02d:%02d-%s\n%s", year, month, r.Start.monthDay, r.Start.hour,
                      r.Start.minute, endTime.c_str(), body.c_str());
  }

  // An individual record mails only its own addresses; any other record's are combined with the
  // addresses from the settings.
  const bool individual = (r.Options & OptIndividual) != 0;
  const auto recipients = [&](const std::string& own, const std::string& setting) {
    FittedAddresses fitted = individual ? FitAddresses(own) : CombineAddresses(own, setting);
    if (!fitted.leftOut.empty()) {
      uses_.log.WriteLog("送信先アドレスが多すぎるため省きました：%s", fitted.leftOut.c_str());
    }
    return fitted.list;
  };
  const std::string to = recipients(r.To, settings.ToAddress);
  const std::string cc = recipients(r.Cc, settings.CcAddress);
  const std::string bcc = recipients(r.Bcc, settings.BccAddress);
  // CC or BCC alone do not make a mail: without a To address nothing is sent.
  if (to.empty()) {
    uses_.log.WriteLog("送信先アドレスが有りません %04d/%02d/%02d %02d:%02d %s", year, month, r.Start.monthDay,
                       r.Start.hour, r.Start.minute, r.Subject.c_str());
    // Marked all the same: a reminder without an address is never sent.
    WriteSearchMark(notice);
    return ReminderStart::NoRecipient;
  }

  MailMessage message = MailFromSettings(uses_.settings.mail);
  message.subject = subject;
  message.body = CutToCapacity(body, kBodyCapacity);
  message.attachments = std::move(attachments);
  message.to = to;
  message.cc = cc;
  message.bcc = bcc;

  // Under way first, then the mark on disk, then the host: a crash anywhere in between leaves the
  // record that settles it at the next start.
  const ReminderInFlight reminder{AppointmentKey(r), AppointmentMergeKey(r), notice.Kind, failures};
  // A fresh run id names this host run, so its result can later be found in the result log.
  const OutboxEntry entry{NewRunId(), uses_.channel.Id(), reminder};
  uses_.sendState.MailsUnderWay().Put(entry);
  // A mail that cannot be recorded as under way does not start: its end could not be settled.
  MailResult started{MailOutcome::CouldNotStart, "送信中のメールを記録出来ません", {}};
  // If the under-way record cannot be saved, nothing reaches the disk or the host and `started`
  // keeps its CouldNotStart result.
  if (uses_.sendState.SaveMailsUnderWay()) {
    WriteSearchMark(notice);
    // A try with failures above 0 was taken off the list by SendDueRetry; the list is saved only
    // now, once the under-way record exists.
    if (failures > 0) uses_.sendState.SaveRetries();  // the try taken off the list
    started = uses_.channel.Send(message, MailWorkFolderOf(uses_.settings.base), SendMode::Batch, kMailTimeoutSeconds,
                                 entry.run);
  }
  // Marked sending whether or not the mail started.
  uses_.status.MarkMailSending();

  uses_.log.WriteLog("%s %s", KindTag(notice.Kind), AppointmentLabel(r).c_str());
  // An unstarted mail is settled at once: OnMailFinished finds the entry Put left in memory, so a
  // first send loses its mark and a retry goes back on the list, and the entry is removed and
  // saved.
  if (started.outcome == MailOutcome::CouldNotStart) {
    uses_.log.WriteLog("スケジュール通知メールの送信に失敗しました。(%s)", started.reason.c_str());
    const EndedMail ended = OnMailFinished(started);
    uses_.view.ReportMailFailure({ended.key, "スケジュール通知メールの送信に失敗しました。", ended.about,
                                  started.reason, ended.outlook, ended.retrying});
    return ReminderStart::NotStarted;
  }
  return ReminderStart::Started;
}

}  // namespace yosmera
