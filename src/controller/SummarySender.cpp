// SPDX-License-Identifier: GPL-3.0-or-later
// A period's appointments as one summary mail, unattended or confirmed by the user.
#include "controller/SummarySender.h"
#include "common/FormatText.h"
#include "common/Utf16Text.h"
#include "controller/MailSender.h"

namespace yosmera {
namespace {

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
  if (requestChannel_.IsBusy()) {
    prompter_.ShowMessage("メール送信中です。\n暫く待って操作を行ってください。");
    return;
  }
  if (SendPeriodSummary(requestChannel_, period, false) == 0) {
    context_.log.WriteLog("%s", NotifyLogLine(period));
  }
}

int SummarySender::SendPeriodSummary(CMailCtrl& channel, Period period, bool unattended) {
  const PeriodListing listed = BuildPeriodListing(context_.table, context_.clock.Now(), period);
  const std::string& title = listed.PeriodTitle;
  const std::string& listing = listed.ListingText;

  const NoticeSettings& notice = context_.settings.notice;
  const bool week = period == Period::ThisWeek || period == Period::NextWeek;
  std::string recipient = week ? notice.AddMailToAddress : notice.DaySendMailToAddress;
  if (!unattended && !prompter_.ConfirmRecipient(title, recipient)) return -1;
  if (recipient.empty()) {
    if (unattended) {
      context_.log.WriteLog("送信先アドレスが有りません %s", title.c_str());
    } else {
      prompter_.ShowMessage("送信先アドレスが有りません。");
    }
    return -1;
  }

  channel.Subject = notice.SubjectHed.empty()
                        ? CutToCapacity(title, kSubjectCapacity)
                        : FormatText(kSubjectCapacity, "%s %s", notice.SubjectHed.c_str(), title.c_str());
  channel.Body = listing.empty() ? "スケジュールは有りません。" : CutToCapacity(listing, kBodyCapacity);
  channel.Attachments.reset();
  channel.ToAddress = CutToCapacity(recipient, kAddressCapacity);
  channel.CcAddress = std::string();
  channel.BccAddress = std::string();
  FillSenderAndServer(context_.settings, channel);
  channel.Send(SendMode::Batch, kMailTimeoutSeconds);
  status_.MarkMailSending();
  return 0;
}

}  // namespace yosmera
