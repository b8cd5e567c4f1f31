// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/host/ScriptHost.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "common/Cp932.h"
#include "common/RegularFile.h"
#include "mail/MailScript.h"
#include "mail/host/MailScriptReader.h"
#include "mail/host/MimeMessage.h"
#include "mail/host/SendmailDelivery.h"
#include "mail/host/SmtpDelivery.h"

namespace yosmera {
namespace {

// This is the only non-empty sendusing value that Deliver accepts, and it selects SMTP. A script
// with no sendusing goes through sendmail.
constexpr const char* kSendUsingPort = "2";
// Far more than any script the program writes: a body, a signature and their attachment lines
// take well under a megabyte even with every character escaped.
constexpr std::size_t kMaxScriptBytes = 8 * 1024 * 1024;

// Asks for one byte more than the limit, so a file over the limit can be told from one exactly at
// it. The result is nothing when the file cannot be read or is too large.
std::optional<std::string> ReadScript(const std::string& path) {
  RegularFile file(path);
  std::optional<std::string> bytes = file.ReadUpTo(kMaxScriptBytes + 1);
  if (!bytes || bytes->size() > kMaxScriptBytes) return std::nullopt;
  return bytes;
}

// Gives the text after the last '/', or the whole path when there is none.
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A missing field and an empty field both give empty text.
std::string Setting(const MailScript& script, const std::string& field) {
  const auto found = script.Configuration.find(field);
  return found == script.Configuration.end() ? std::string() : found->second;
}

// An absent field leaves the list as it is and succeeds. The list is replaced only when the whole
// text parses; otherwise the failing entry is reported.
HostOutcome AddressList(const std::optional<std::string>& text, std::vector<Mailbox>& list) {
  if (!text) return {};
  std::string badEntry;
  std::optional<std::vector<Mailbox>> parsed = ParseAddressList(*text, badEntry);
  if (!parsed) return {EINVAL, "メールアドレスが正しくありません：" + badEntry};
  list = *std::move(parsed);
  return {};
}

// Stops at the first bad field, checking From, then To, Cc and Bcc. The mail needs at least one
// recipient in any list, and a missing body becomes empty.
HostOutcome Compose(const MailScript& script, OutgoingMail& mail) {
  std::optional<Mailbox> from = ParseMailbox(script.From.value_or(""));
  if (!from) {
    return {EINVAL, "送信元アドレスが正しくありません：" + OneLine(script.From.value_or(""))};
  }
  mail.from = *from;
  for (const auto& [text, list] :
       {std::pair{&script.To, &mail.to}, std::pair{&script.Cc, &mail.cc}, std::pair{&script.Bcc, &mail.bcc}}) {
    if (HostOutcome outcome = AddressList(*text, *list); !outcome.Succeeded()) return outcome;
  }
  if (mail.to.empty() && mail.cc.empty() && mail.bcc.empty()) {
    return {EDESTADDRREQ, "送信先アドレスが有りません。"};
  }
  mail.subject = script.Subject;
  mail.textBody = script.TextBody.value_or("");
  for (const std::string& path : script.Attachments) {
    mail.attachments.push_back({BaseName(path), path});
  }
  return {};
}

SmtpSettings SmtpSettingsFor(const MailScript& script, const HostContext& context) {
  SmtpSettings smtp;
  smtp.server = Setting(script, "smtpserver");
  const std::string port = Setting(script, "smtpserverport");
  // The port is 25 when unset. strtol gives 0 for text that is not a number, and SmtpUrl then
  // refuses that port.
  smtp.port = port.empty() ? 25 : std::strtol(port.c_str(), nullptr, 10);
  const std::string authenticate = Setting(script, "smtpauthenticate");
  // Any value other than empty or "0" turns authentication on.
  smtp.authenticate = !authenticate.empty() && authenticate != "0";
  smtp.user = Setting(script, "sendusername");
  smtp.password = Setting(script, "sendpassword");
  // The password is read from the context only when authenticating and only when the script gives
  // the placeholder.
  if (smtp.authenticate && smtp.password == kSmtpPassPlaceholder) {
    smtp.password = context.readPassword();
  }
  smtp.caFile = context.caFile;
  return smtp;
}

// Collects the addresses of To, Cc and Bcc in that order, keeping duplicates.
std::vector<std::string> EnvelopeRecipients(const OutgoingMail& mail) {
  std::vector<std::string> recipients;
  for (const auto* list : {&mail.to, &mail.cc, &mail.bcc}) {
    for (const Mailbox& mailbox : *list) recipients.push_back(mailbox.address);
  }
  return recipients;
}

HostOutcome Deliver(const MailScript& script, const OutgoingMail& mail, const HostContext& context) {
  const std::string sendUsing = Setting(script, "sendusing");
  if (!sendUsing.empty() && sendUsing != kSendUsingPort) {
    return {EINVAL, "送信方法(sendusing " + sendUsing + ")に対応していません。"};
  }
  const bool bySendmail = sendUsing.empty();
  MimeMessageReader message(mail, NewMessageStamp(context.now, mail.from.address),
                            bySendmail ? BccHeader::Include : BccHeader::Omit);
  // An attachment that failed the check stops the delivery before anything is sent.
  if (const std::optional<std::string>& refused = message.FailedAttachment()) {
    return {ENOENT, "添付ファイル(" + *refused + ")が有りません。"};
  }
  HostOutcome outcome = bySendmail ? DeliverBySendmail(context.sendmailPath, message, context.record)
                                   : DeliverBySmtp(SmtpSettingsFor(script, context), mail.from.address,
                                                   EnvelopeRecipients(mail), message, context.record);
  // An attachment that went missing or broke while the message went out.
  if (const std::optional<std::string>& failed = message.FailedAttachment()) {
    return {EIO, "添付ファイル(" + *failed + ")を読めません。"};
  }
  return outcome;
}

}  // namespace

// Reads the script, converts it from CP932 to UTF-8, then reads its statements. A script that
// never sends succeeds without composing or delivering anything.
HostOutcome RunMailScript(const std::string& scriptPath, const HostContext& context) {
  const std::optional<std::string> bytes = ReadScript(scriptPath);
  if (!bytes) return {ENOENT, "スクリプト(" + scriptPath + ")を読めません。"};
  const std::optional<std::string> text = Cp932ToUtf8(*bytes);
  if (!text) return {EILSEQ, "スクリプト(" + scriptPath + ")の文字が正しくありません。"};
  MailScript script;
  if (const std::optional<int> line = ReadMailScript(*text, script)) {
    return {EINVAL, "スクリプト(" + scriptPath + ")の" + std::to_string(*line) + "行目を実行出来ません。"};
  }
  if (!script.Sent) return {};
  OutgoingMail mail;
  if (HostOutcome outcome = Compose(script, mail); !outcome.Succeeded()) return outcome;
  return Deliver(script, mail, context);
}

}  // namespace yosmera
