// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reminder kinds the notice settings switch on for every appointment, derived whenever they are
// needed, so they can never disagree with the values they come from.
#include <cstdint>

#include "schedule/NoticeKind.h"
#include "settings/Settings.h"

namespace yosmera {

// The NoticeKind bits of the five "Send..." values; only the exact value 1 counts.
std::uint16_t NoticeMaskOf(const NoticeSettings& notice);

DueSettings DueSettingsFrom(const NoticeSettings& notice);

}  // namespace yosmera
