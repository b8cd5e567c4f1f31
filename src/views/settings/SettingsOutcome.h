// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a settings dialog's launcher tells when the settings could not be stored.
#include "common/UiText.h"

namespace yosmera {

inline constexpr const char* kSettingsNotSaved =
    UiText("設定を保存出来ませんでした。\n\n設定ファイルに書き込めるか確認して下さい。");

}  // namespace yosmera
