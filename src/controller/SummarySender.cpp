// SPDX-License-Identifier: GPL-3.0-or-later
// A period's appointments as one summary mail, unattended or confirmed by the user.
#include "controller/SummarySender.h"
#include "common/FormatText.h"
#include "common/UiText.h"
#include "common/Utf16Text.h"
#include "controller/MailFromSettings.h"
#include "schedule/ControlTime.h"

namespace yosmera {
namespace {

// This message serves both the check before asking and the second check after the confirmation.
constexpr const char* kChannelBusy = UiText("メール送信中です。\n暫く待って操作を行ってください。");

const char* NotifyLogLine(Period period) {
  switch (period) {
    case Period::ThisWeek: return "今週のスケジュール通知";
    case Period::NextWeek: return "次週のスケジュール通知";
    case Period::Today: return "今日のスケジュール通知";
    case Period::Tomorrow: return "明日のスケジュール通知";
    case Period::DayAfterTomorrow: return "明後日のスケジュール通知";
    case Period::Yesterday: return "昨日のスケジュール通知";
  }
  // A `Period` value outside the listed cases gives an empty log line.
  return "";
}

}  // namespace

void SummarySender::NotifyCommand(Period period) {
  // A busy request channel is reported before anything is asked.
  if (uses_.requestChannel.IsBusy()) {
    uses_.prompter.ShowMessage(kChannelBusy);
    return;
  }
  // Only Started is logged here. NotStarted gets a box, while Declined, Busy and NoRecipient have
  // already been told to the user by `Send`.
  switch (Send(uses_.requestChannel, period, uses_.clock.Now(), false, NewRunId())) {
    case SummaryStart::Started: uses_.log.WriteLog("%s", NotifyLogLine(period)); break;
    case SummaryStart::NotStarted:
      uses_.prompter.ShowMessage(UiText("スケジュールの送信に失敗しました。\n\n詳細はログ表示を確認して下さい。"));
      break;
    case SummaryStart::Declined:
    case SummaryStart::Busy:
    case SummaryStart::NoRecipient: break;
  }
}

LocalTime SummarySender::BaseOf(const SummaryInFlight& summary) const {
  LocalTime base = uses_.clock.Now();
  // The current time is the starting value, and the daily run's minute stamp is then applied over
  // it.
  FromMinuteStamp(uses_.table.Calendar(), summary.dailyRun, base);
  return base;
}

bool SummarySender::RunRecorded(const SummaryInFlight& summary) const {
  const bool week = summary.period == Period::ThisWeek || summary.period == Period::NextWeek;
  const LocalTime recorded =
      ReadControlTime(uses_.table, uses_.store, uses_.clock, week ? ini::kWeekScheduleSend : ini::kBatchDateTime);
  // A week period looks at the weekly send record and any other period at the batch record. With a
  // dailyRun stamp of 500, a record of 500 counts as recorded and 499 does not.
  return ToMinuteStamp(uses_.table.Calendar(), recorded) >= summary.dailyRun;
}

SummaryStart SummarySender::SendUnderWay(MailChannel& channel, const OutboxEntry& entry) {
  const auto& summary = std::get<SummaryInFlight>(entry.mail);
  const SummaryStart started = Send(channel, summary.period, BaseOf(summary), true, entry.run);
  // The entry is removed, and the removal saved, so a restart does not try this summary again.
  if (started != SummaryStart::Started) {
    uses_.sendState.MailsUnderWay().Remove(channel.Id());
    uses_.sendState.SaveMailsUnderWay();
  }
  return started;
}

EndedMail SummarySender::OnMailFinished(MailChannel& channel, const MailResult& result) {
  Outbox& underWay = uses_.sendState.MailsUnderWay();
  const OutboxEntry* found = underWay.Find(channel.Id());
  const auto* summary = found ? std::get_if<SummaryInFlight>(&found->mail) : nullptr;
  // A channel with no entry, or whose entry is not a summary, ends with an empty `EndedMail`.
  if (!summary) return {};
  // The summary is copied because `Put` and `Remove` below replace the entry the pointer refers
  // to.
  const SummaryInFlight ended = *summary;
  EndedMail mail;
  mail.about = BuildPeriodListing(uses_.table, BaseOf(ended), ended.period).PeriodTitle;
  if (result.outcome == MailOutcome::Uncertain) {
    mail.outlook = "送信されたか確認出来ません";
    uses_.log.WriteLog("%s %s", mail.outlook.c_str(), mail.about.c_str());
  }
  // Once more after a refusal; a host that never ran has not tried, so its try is not counted.
  const bool neverRan = result.outcome == MailOutcome::CouldNotStart && RunRecorded(ended);
  // `again` marks a repeat. A first refusal sends a copy with `again` set; a second refusal finds
  // it set and falls through to removal, so a refusal is retried once.
  const bool refused = result.outcome == MailOutcome::NotTaken && !ended.again;
  if (neverRan || refused) {
    const OutboxEntry again{NewRunId(), channel.Id(),
                            SummaryInFlight{ended.period, ended.dailyRun, ended.again || refused}};
    underWay.Put(again);  // in place of the one that ended
    // The retry starts only once its new entry is saved under a new run id. If that save fails,
    // the code falls through and removes the entry.
    if (uses_.sendState.SaveMailsUnderWay()) {
      uses_.log.WriteLog("再送信 %s", mail.about.c_str());
      mail.outlook = "再送信します";
      mail.retrying = true;
      // The result is not checked here, because `SendUnderWay` removes the entry itself when the
      // send does not start.
      SendUnderWay(channel, again);
      return mail;
    }
  }
  underWay.Remove(channel.Id());
  uses_.sendState.SaveMailsUnderWay();
  return mail;
}

SummaryStart SummarySender::Send(MailChannel& channel, Period period, const LocalTime& base, bool unattended,
                                 RunId run) {
  const NoticeSettings& notice = uses_.settings.notice;
  const bool week = period == Period::ThisWeek || period == Period::NextWeek;
  // Week periods go to the weekly summary address and all other periods to the daily one; the
  // recipient is a local copy handed to the confirmation.
  std::string recipient = week ? notice.WeeklySummaryTo : notice.DailySummaryTo;
  if (!unattended) {
    const std::string question = BuildPeriodListing(uses_.table, uses_.clock.Now(), period).PeriodTitle;
    if (!uses_.prompter.ConfirmRecipient(question, recipient)) return SummaryStart::Declined;
    // The confirmation let the event loop run: the channel may have taken another mail meanwhile.
    if (channel.IsBusy()) {
      uses_.prompter.ShowMessage(kChannelBusy);
      return SummaryStart::Busy;
    }
  }
  // The table (and, asked for from the menu, the time) as it is after any wait.
  const PeriodListing listed = BuildPeriodListing(uses_.table, unattended ? base : uses_.clock.Now(), period);
  const std::string& title = listed.PeriodTitle;
  const std::string& listing = listed.ListingText;
  // The recipient is checked only after the listing exists, so an unattended failure can log the
  // period's title.
  if (recipient.empty()) {
    if (unattended) {
      uses_.log.WriteLog("送信先アドレスが有りません %s", title.c_str());
    } else {
      uses_.prompter.ShowMessage(UiText("送信先アドレスが有りません。"));
    }
    return SummaryStart::NoRecipient;
  }

  MailMessage message = MailFromSettings(uses_.settings.mail);
  // Without a prefix the title alone is cut to the subject capacity; with one, prefix and title
  // are joined by a space and then cut.
  message.subject = notice.SubjectPrefix.empty()
                        ? CutToCapacity(title, kSubjectCapacity)
                        : FormatText(kSubjectCapacity, "%s %s", notice.SubjectPrefix.c_str(), title.c_str());
  message.body = listing.empty() ? "スケジュールは有りません。" : CutToCapacity(listing, kBodyCapacity);
  message.to = CutToCapacity(recipient, kAddressCapacity);
  // Cc and bcc are cleared whatever the mail settings hold.
  message.cc = std::string();
  message.bcc = std::string();
  const MailResult started =
      channel.Send(message, MailWorkFolderOf(uses_.settings.base), SendMode::Batch, kMailTimeoutSeconds, run);
  // Only CouldNotStart counts as not started; every other outcome marks the mail as sending, which
  // also tells the mail-started listener.
  if (started.outcome == MailOutcome::CouldNotStart) {
    uses_.log.WriteLog("メールの送信を開始出来ません。(%s)", started.reason.c_str());
    return SummaryStart::NotStarted;
  }
  uses_.status.MarkMailSending();
  return SummaryStart::Started;
}

}  // namespace yosmera
