// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/TestMailSender.h"

#include <cstdio>
#include <cstring>

#include "common/TextFile.h"
#include "controller/MailFromSettings.h"
#include "mail/MailScript.h"

namespace yosmera {

// The test goes to the sender's own address in direct mode. The result log's path is kept before
// sending so `Poll` and `Cancel` can delete it later.
bool TestMailSender::Start(const MailSettings& edited) {
  uses_.log.WriteLog("テストメール送信開始");
  MailMessage message = MailFromSettings(edited);
  message.to = message.fromAddress;
  message.subject = kTestMailSubject;
  message.body = kTestMailBody;
  const MailWorkFolder work = MailWorkFolderOf(uses_.saved.base);
  resultLog_ = MailWorkFiles(work.path, uses_.channel.Id()).resultLog;
  const MailResult started = uses_.channel.Send(message, work, SendMode::Direct, kMailTimeoutSeconds, NewRunId());
  // Any outcome other than CouldNotStart counts as started; a failure is logged with the work
  // folder's path.
  if (started.outcome != MailOutcome::CouldNotStart) return true;
  uses_.log.WriteLog("作業用のデータが作成出来ません。%s", work.path.c_str());
  return false;
}

std::optional<MailResult> TestMailSender::Poll() {
  std::optional<MailResult> result = uses_.channel.Poll();
  // No result, or a host still running, is handed back as it is, and the result log stays for
  // later polls.
  if (!result || result->outcome == MailOutcome::StillRunning) return result;
  // With an exit code present, the log shows it in hex with its `strerror` text; a result without
  // one is logged as not finished within `kMailTimeoutSeconds`.
  if (result->exitCode) {
    uses_.log.WriteLog("テストメール送信結果：0x%08x %s", static_cast<unsigned>(*result->exitCode),
                       std::strerror(*result->exitCode));
    if (result->outcome != MailOutcome::Sent) uses_.log.WriteLog("%s", result->reason.c_str());
  } else {
    uses_.log.WriteLog("テストメール送信結果：%d秒以内に終わりませんでした", kMailTimeoutSeconds);
  }
  RemoveResultLog();
  return result;
}

void TestMailSender::Cancel() {
  // When the channel is idle nothing is stopped, logged or deleted.
  if (!uses_.channel.IsBusy()) return;
  uses_.channel.Stop();
  uses_.log.WriteLog("テストメールの送信を中止しました。");
  RemoveResultLog();
}

// The result log held only what the host said of this test; nothing else reads it.
void TestMailSender::RemoveResultLog() { std::remove(resultLog_.c_str()); }

}  // namespace yosmera
