// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A new user's first start: until a sender is set and a schedule file can be read, the panel
// stays open after the splash with the steps that make the program send anything.
#include <cstdint>
#include <string>

#include "common/UiText.h"
#include "settings/Settings.h"

namespace yosmera {

inline constexpr const char* kFirstStepsText =
    UiText("はじめに：スケジュールファイルを選ぶか作り、メールサーバーをテストメールで確かめて、通知を開始します。");
inline constexpr const char* kFirstStepChoose = UiText("スケジュールファイルを選ぶ(&1)");
inline constexpr const char* kFirstStepCreate = UiText("新しく作る(&2)");
inline constexpr const char* kFirstStepMail = UiText("メールサーバーとテストメール(&3)");
inline constexpr const char* kFirstStepStart = UiText("通知を開始(&4)");

// True while no sender is set, or while the table is empty and the schedule file cannot be read.
bool FirstStepsNeeded(const Settings& settings, std::int32_t appointmentCount, bool scheduleFileReadable);

}  // namespace yosmera
