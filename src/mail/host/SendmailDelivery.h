// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Delivery through the local sendmail interface, which takes the recipients from the headers.
#include <string>

#include "mail/HostProgress.h"
#include "mail/host/HostOutcome.h"
#include "mail/host/MimeMessage.h"

namespace yosmera {

inline constexpr const char* kSendmailPath = "/usr/sbin/sendmail";

// Runs `sendmailPath -t -i` with the message (lines ending in CR LF, handed over with LF). When
// the message cannot be read to its end, sendmail is stopped before it could take the part as
// the whole. Sendmail takes whatever it got when its input ends, also when the host is ended half
// way, so the end of the data is recorded before it starts.
HostOutcome DeliverBySendmail(const std::string& sendmailPath, MimeMessageReader& message,
                              const ProgressRecorder& record);

}  // namespace yosmera
