// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the mail scripts this program writes: a small, fixed subset of the script language that
// creates the mail object, sets its fields, adds attachments, sets configuration items and sends.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yosmera {

struct MailScript {
  std::optional<std::string> From;
  std::optional<std::string> To;
  std::optional<std::string> Cc;
  std::optional<std::string> Bcc;
  std::optional<std::string> Subject;
  std::optional<std::string> TextBody;  // line breaks as CR LF, as the script joins them
  std::vector<std::string> Attachments;
  // Configuration fields in force (set and then updated), by the name after the namespace.
  std::map<std::string, std::string> Configuration;
  bool Sent = false;  // the script ends by sending the mail
};

// Reads the script (UTF-8, lines ending in LF or CR LF). Nothing when the whole script was
// understood; else the number of the first line that is not. Nothing may follow the statement that
// sends.
std::optional<int> ReadMailScript(std::string_view text, MailScript& script);

}  // namespace yosmera
