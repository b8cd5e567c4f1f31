// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a mail script for the script host. Whatever it accepts becomes a message
// whose header section only holds header lines, however the script's texts break their lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/Cp932.h"
#include "mail/host/MailScriptReader.h"
#include "mail/host/MimeMessage.h"

namespace {

using namespace yosmera;

void CheckHeaderSection(const std::string& message) {
  const std::size_t end = message.find("\r\n\r\n");
  if (end == std::string::npos) std::abort();
  std::size_t pos = 0;
  while (pos <= end) {
    const std::size_t lineEnd = message.find("\r\n", pos);
    const std::string_view line(message.data() + pos, lineEnd - pos);
    const bool continued = !line.empty() && line.front() == ' ';
    const std::size_t colon = line.find(": ");
    if (line.size() > 998 || line.find_first_of("\r\n") != std::string_view::npos) std::abort();
    if (!continued && (colon == std::string_view::npos || line.find(' ') < colon)) std::abort();
    pos = lineEnd + 2;
  }
}

void BuildMessage(const MailScript& script) {
  OutgoingMail mail;
  const std::optional<Mailbox> from = ParseMailbox(script.From.value_or(""));
  if (!from) return;
  mail.from = *from;
  std::string bad;
  for (const auto& [text, list] :
       {std::pair{&script.To, &mail.to}, std::pair{&script.Cc, &mail.cc}, std::pair{&script.Bcc, &mail.bcc}}) {
    auto parsed = ParseAddressList(text->value_or(""), bad);
    if (!parsed) return;
    *list = *parsed;
  }
  mail.subject = script.Subject;
  mail.textBody = script.TextBody.value_or("");
  // No path: fuzzing must never read the files an input happens to name.
  for (const std::string& name : script.Attachments) mail.attachments.push_back({name, ""});
  const MessageStamp stamp{"Tue, 03 Mar 2026 09:00:00 +0900", "<id@example.com>", "=_Part_f"};
  CheckHeaderSection(BuildMimeMessage(mail, stamp, BccHeader::Include));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> text = Cp932ToUtf8(bytes);
  MailScript script;
  if (text && !ReadMailScript(*text, script) && script.Sent) BuildMessage(script);
  return 0;
}
