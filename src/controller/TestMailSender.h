// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mail settings dialog's test mail: to the sender's own address through the script host, with
// the mail settings the dialog hands over and the saved work folder; nothing is saved. The log
// tells how it went, with the host's own line when it failed.
#include <optional>
#include <string>

#include "log/EventLog.h"
#include "mail/MailChannel.h"
#include "settings/Settings.h"

namespace yosmera {

inline constexpr const char* kTestMailSubject = "スケジュール通知　テストメール";
inline constexpr const char* kTestMailBody = "メール送信テストの実施 \nこのメールが受信できたら通信設定は完了です。";

class TestMailSender {
 public:
  struct Uses {
    const Settings& saved;  // the work folder
    EventLog& log;
    MailChannel& channel;
  };
  explicit TestMailSender(const Uses& uses) : uses_(uses) {}

  // Logs the start and starts the mail with the mail settings as the dialog holds them; false (and
  // logged) when its work files cannot be written or the host cannot be run.
  bool Start(const MailSettings& edited);
  // Nothing while no test mail is under way; StillRunning while it is; its end once, logged. A host
  // that still runs after a minute is ended.
  std::optional<MailResult> Poll();
  // The user gave up waiting: the host's process group is ended, and the log says so.
  void Cancel();

 private:
  void RemoveResultLog();

  Uses uses_;
  std::string resultLog_;  // of the test under way
};

}  // namespace yosmera
