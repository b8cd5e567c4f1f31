// SPDX-License-Identifier: GPL-3.0-or-later
// A period's appointments as one summary mail, unattended or confirmed by the user.
#include "controller/SummarySender.h"
#include "common/FormatText.h"
#include "common/Utf16Text.h"
#include "controller/MailFromSettings.h"

namespace yosmera {
namespace {

constexpr const char* kChannelBusy = "メール送信中です。\n暫く待って操作を行ってください。";

const char* NotifyLogLine(Period period) {
  switch (period) {
    case Period::ThisWeek: return "今週のスケジュール通知";
    case Period::NextWeek: return "次週のスケジュール通知";
    case Period::Today: return "今日のスケジュール通知";
    case Period::Tomorrow: return "明日のスケジュール通知";
    case Period::DayAfterTomorrow: return "明後日のスケジュール通知";
    case Period::Yesterday: return "昨日のスケジュール通知";
  }
  return "";
}

}  // namespace

void SummarySender::NotifyCommand(Period period) {
  if (uses_.requestChannel.IsBusy()) {
    uses_.prompter.ShowMessage(kChannelBusy);
    return;
  }
  switch (SendPeriodSummary(uses_.requestChannel, period, false)) {
    case SummaryStart::Started: uses_.log.WriteLog("%s", NotifyLogLine(period)); break;
    case SummaryStart::NotStarted:
      uses_.prompter.ShowMessage("スケジュールの送信に失敗しました。\n\n詳細はログ表示を確認して下さい。");
      break;
    case SummaryStart::Declined:
    case SummaryStart::Busy:
    case SummaryStart::NoRecipient: break;
  }
}

SummaryStart SummarySender::SendPeriodSummary(MailChannel& channel, Period period, bool unattended) {
  const NoticeSettings& notice = uses_.settings.notice;
  const bool week = period == Period::ThisWeek || period == Period::NextWeek;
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
  // The table as it is after any wait.
  const PeriodListing listed = BuildPeriodListing(uses_.table, uses_.clock.Now(), period);
  const std::string& title = listed.PeriodTitle;
  const std::string& listing = listed.ListingText;
  if (recipient.empty()) {
    if (unattended) {
      uses_.log.WriteLog("送信先アドレスが有りません %s", title.c_str());
    } else {
      uses_.prompter.ShowMessage("送信先アドレスが有りません。");
    }
    return SummaryStart::NoRecipient;
  }

  MailMessage message = MailFromSettings(uses_.settings.mail);
  message.subject = notice.SubjectPrefix.empty()
                        ? CutToCapacity(title, kSubjectCapacity)
                        : FormatText(kSubjectCapacity, "%s %s", notice.SubjectPrefix.c_str(), title.c_str());
  message.body = listing.empty() ? "スケジュールは有りません。" : CutToCapacity(listing, kBodyCapacity);
  message.to = CutToCapacity(recipient, kAddressCapacity);
  message.cc = std::string();
  message.bcc = std::string();
  const MailResult started =
      channel.Send(message, MailWorkFolderOf(uses_.settings.base), SendMode::Batch, kMailTimeoutSeconds);
  if (started.outcome == MailOutcome::CouldNotStart) {
    uses_.log.WriteLog("メールの送信を開始出来ません。(%s)", started.reason.c_str());
    return SummaryStart::NotStarted;
  }
  uses_.status.MarkMailSending();
  return SummaryStart::Started;
}

}  // namespace yosmera
