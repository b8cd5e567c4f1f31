// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mail settings dialog's test mail: sent at once through the script host to the sender's own
// address, with the dialog's values as they stand; nothing is saved. The result goes into the
// event log, with the script host's own line when it failed.
#include <functional>
#include <optional>
#include <string>

#include "mail/MailCtrl.h"
#include "platform/Clock.h"
#include "platform/ProcessLauncher.h"
#include "platform/Prompter.h"
#include "settings/Settings.h"
#include "views/settings/MailSettingsModel.h"

namespace yosmera {

inline constexpr const char* kTestMailQuestion = "テストを実施しますか？";
inline constexpr const char* kTestMailStarted = "テストメール送信開始";
inline constexpr const char* kTestMailSubject = "スケジュール通知　テストメール";
inline constexpr const char* kTestMailBody = "メール送信テストの実施 \nこのメールが受信できたら通信設定は完了です。";
inline constexpr const char* kTestMailFinished =
    "テストが終わりました。\n\nテストにエラーが無ければ、テストメールを確認して下さい。\n\n"
    "メールが受信出来ていれば、通信設定の[OK]ボタンを押して設定を保存して下さい。";

struct TestMailServices {
  ProcessLauncher& launcher;  // its wait for the script host decides whether the program waits too
  const Clock& clock;
  std::string scriptHostPath;
};

// What the dialog shows of the test: the question and the closing message, the log lines, and
// whether the mail is being sent right now.
struct TestMailView {
  Prompter& prompter;
  std::function<void(const std::string&)> writeLog;
  std::function<void(bool sending)> showSending;
};

// The channel filled as the test mail asks: sender, server and account from the form, the
// signature, work folder and script deletion from the saved settings, and the sender's own
// address as the only recipient.
void FillTestMail(const MailSettingsForm& form, const Settings& saved, CMailCtrl& channel);

// Asks first; on OK logs the start, sends in direct mode and logs the result: the work files'
// failure, or the script host's exit code with its error text followed by the host's own line.
// Only a result of 0 is told with a message box. Nothing when the user declined; else the result
// of the send.
std::optional<int> SendTestMail(const MailSettingsForm& form, const Settings& saved, const TestMailServices& services,
                                const TestMailView& view);

}  // namespace yosmera
