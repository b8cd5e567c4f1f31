// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names that live outside the program: in the settings file, in the work folder, in the user's
// runtime folder. Files of earlier versions, other copies of the program and the user's own
// scripts carry them, so they keep their spelling, old misspellings included, and must never
// change. Every such name is defined here and nowhere else.

namespace yosmera::stored {

// The mail channels; each names its work files "$$$_MailCtrl_<id>.vbs", ".bat" and ".log".
inline constexpr const char* kMailWorkFilePrefix = "$$$_MailCtrl_";
inline constexpr const char* kReminderChannel = "100a";
inline constexpr const char* kWeeklySummaryChannel = "100b";
inline constexpr const char* kDailySummaryChannel = "100c";
inline constexpr const char* kRequestedSummaryChannel = "100d";
inline constexpr const char* kTestMailChannel = "test";

}  // namespace yosmera::stored
