// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every mail of the program takes from the settings: sender, server, account and signature,
// and the work folder its files go to.
#include "mail/MailChannel.h"
#include "mail/MailMessage.h"
#include "settings/Settings.h"

namespace yosmera {

// The program gives up on a mail's host after this long.
inline constexpr int kMailTimeoutSeconds = 60;

// A message from the mail settings; the caller adds recipients, subject, body and attachments.
MailMessage MailFromSettings(const MailSettings& mail);

MailWorkFolder MailWorkFolderOf(const BaseSettings& base);

}  // namespace yosmera
