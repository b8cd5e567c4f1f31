// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The script host's work: read the mail script, build the message and deliver it.
#include <ctime>
#include <functional>
#include <string>

#include "mail/HostProgress.h"
#include "mail/host/HostOutcome.h"

namespace yosmera {

// What the host takes from its surroundings, so tests can stand in for them.
struct HostContext {
  std::function<std::string()> readPassword;  // the secret the script names by its placeholder
  std::string sendmailPath;
  std::string caFile;  // empty: the system's certificates
  std::time_t now = 0;
  ProgressRecorder record;  // the steps of the delivery
};

HostOutcome RunMailScript(const std::string& scriptPath, const HostContext& context);

}  // namespace yosmera
