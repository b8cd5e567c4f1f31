// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One mail as the program composes it: who sends it to whom, what it says, what it carries, and
// the server that takes it. A plain value; the channel turns it into work files for the host.
#include <optional>
#include <string>
#include <vector>

namespace yosmera {

struct MailServer {
  bool useSmtpServer = false;  // false: the computer's own mail program delivers the mail
  std::string host;
  int port = 0;
  bool login = false;  // the server wants the account's user name and password
  std::string user;
  std::string password;  // in clear in memory only; handed to the host on its standard input
};

struct MailMessage {
  std::string fromName;
  std::string fromAddress;
  std::string to;
  std::optional<std::string> cc;  // none or empty: no Cc line
  std::optional<std::string> bcc;
  std::optional<std::string> subject;    // none: no subject line; empty: an empty one
  std::optional<std::string> body;       // lines separated by LF; none: no text part
  std::optional<std::string> signature;  // follows the body; lines separated by LF
  std::vector<std::string> attachments;  // paths of the files attached
  MailServer server;
};

}  // namespace yosmera
