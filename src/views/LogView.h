// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The log window: the newest event log lines that fit into its text area, oldest at the top.
#include <string>

#include "common/UiText.h"
#include "log/EventLog.h"

namespace yosmera {

inline constexpr const char* kLogWindowTitle = UiText("Yosmera - ログ表示");

// The log window's text for a text area `viewHeight` pixels high with lines `lineHeight` pixels
// high (from the font the window uses): as many lines as fit whole, at most the ring's 200. A view
// lower than one line shows nothing.
std::string LogViewText(const EventLog& log, int viewHeight, int lineHeight);

}  // namespace yosmera
