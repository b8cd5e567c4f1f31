// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The work files a mail becomes: the script that builds and sends the message with the mail
// component, and the batch file that runs it with its output captured in the result log. These
// texts are the one place where a mail is written down; their bytes are what the host reads.
#include <string>
#include <string_view>

#include "mail/MailMessage.h"

namespace yosmera {

// The mail component's published configuration namespace; each item's name is this followed by
// the field name.
inline constexpr std::string_view kMailConfigurationNamespace = "http://schemas.microsoft.com/cdo/configuration/";

// Stands in the script for the SMTP password, which never reaches a file: the script host is
// handed the password on its standard input when it starts.
inline constexpr std::string_view kSmtpPassPlaceholder = "$$$_SmtpPass";

// The paths of a channel's work files in the work folder.
struct MailWorkFiles {
  MailWorkFiles(const std::string& folder, const std::string& channelId);
  std::string script;
  std::string batch;
  std::string resultLog;
};

// Text as it is written between double quotes in the script: each double quote doubled, then
// each line feed turned into a concatenation with the script language's CR LF constant.
std::string EscapeScriptText(std::string_view text);

// The script of the message, lines ending in LF.
std::string BuildMailScript(const MailMessage& mail);

// The batch file that runs the script with both output streams in the channel's result log, and
// deletes the script afterwards when asked.
std::string BuildBatchText(const std::string& scriptPath, const std::string& workDir, const std::string& channelId,
                           bool deleteScript);

}  // namespace yosmera
