// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every mail of the program shares: sender, server, signature and work folder.
#include "mail/MailCtrl.h"
#include "settings/Settings.h"

namespace yosmera {

inline constexpr int kMailTimeoutSeconds = 60;

// Fills the common fields of a mail on `channel` from the settings.
void FillSenderAndServer(const Settings& settings, CMailCtrl& channel);

}  // namespace yosmera
