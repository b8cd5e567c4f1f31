// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a settings dialog ends and what its launcher tells when the settings could not be stored.

namespace yosmera {

// The result of OK in a dialog that edits settings; its launcher saves only on this result.
inline constexpr int kSettingsConfirmed = 10;

inline constexpr const char* kSettingsNotSaved =
    "設定を保存出来ませんでした。\n\n設定ファイルに書き込めるか確認して下さい。";

}  // namespace yosmera
