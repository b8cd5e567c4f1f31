// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mail settings dialog's side of the test mail: its question, its closing messages, and the
// mail settings it sends with, taken from the dialog's controls as they stand.
#include <string>

#include "common/UiText.h"
#include "mail/MailChannel.h"
#include "settings/Settings.h"
#include "views/settings/MailSettingsModel.h"

namespace yosmera {

inline constexpr const char* kTestMailQuestion = UiText("テストを実施しますか？");
inline constexpr const char* kTestMailFinished = UiText(
    "テストが終わりました。\n\nテストにエラーが無ければ、テストメールを確認して下さい。\n\n"
    "メールが受信出来ていれば、通信設定の[OK]ボタンを押して設定を保存して下さい。");

inline constexpr const char* kTestMailCancelled = UiText("テストメールの送信を中止しました。");

// The box that ends a test: kTestMailFinished for a sent mail; for a failure, the reason (what
// went wrong in the user's words, then the library's own text), then how to mend it.
std::string TestMailOutcomeText(const MailResult& result);

// Sender, server and account from the form, each within its field's capacity, the port as the
// number its box starts with (the test runs before the box is checked); the signature and the
// password key from the saved settings.
MailSettings TestMailSettings(const MailSettingsForm& form, const MailSettings& saved);

}  // namespace yosmera
