#pragma once
// Delivery through the local sendmail interface, which takes the recipients from the headers.
#include <string>

#include "mail/host/HostOutcome.h"

namespace yosmera {

inline constexpr const char* kSendmailPath = "/usr/sbin/sendmail";

// Runs `sendmailPath -t -i` with the message (lines ending in CR LF, handed over with LF).
HostOutcome DeliverBySendmail(const std::string& sendmailPath, const std::string& message);

}  // namespace yosmera
