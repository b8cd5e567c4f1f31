// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/MailScript.h"

#include <limits>

#include "common/FolderPath.h"
#include "common/FormatText.h"
#include "common/StoredNames.h"

namespace yosmera {
namespace {

// The script has no capacity of its own; its texts were cut to theirs by the callers.
constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

// Copies the text piece by piece, replacing each match of from. The search resumes after each
// match, so matches never overlap: a"b with quotes doubled becomes a""b.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t pos = 0;
  for (std::size_t found; (found = text.find(from, pos)) != std::string_view::npos; pos = found + from.size()) {
    out.append(text, pos, found - pos);
    out += to;
  }
  out.append(text, pos);
  return out;
}

// Wraps the escaped text in quotes to make a script string literal, used for configuration values.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += EscapeScriptText(text);
  quoted += '"';
  return quoted;
}

// One configuration item: the continued line, then the item's name and its value.
std::string ConfigurationItem(std::string_view field, const std::string& value) {
  // The item spans two lines joined by " _". This is the continuation that the host's reader joins
  // back into one statement.
  return "sMail.Configuration.Fields.Item _\n  (\"" + std::string(kMailConfigurationNamespace) + std::string(field) +
         "\") = " + value + "\n";
}

// Absent and empty both count as no text, so the Cc and Bcc lines are left out in either case.
bool HasText(const std::optional<std::string>& field) { return field && !field->empty(); }

std::string WorkFile(const std::string& folder, const std::string& channelId, const char* extension) {
  return PathInFolder(folder, stored::kMailWorkFilePrefix + channelId + extension);
}

}  // namespace

MailWorkFiles::MailWorkFiles(const std::string& folder, const std::string& channelId)
    : script(WorkFile(folder, channelId, ".vbs")),
      batch(WorkFile(folder, channelId, ".bat")),
      resultLog(WorkFile(folder, channelId, ".log")) {}

// Quotes are doubled before line feeds are replaced, so the quotes that the second step inserts
// stay single. For example, a"b LF c becomes a""b" & VbCrLf & "c, which the script reads back as
// a"b, CR LF, c.
std::string EscapeScriptText(std::string_view text) {
  return ReplaceAll(ReplaceAll(text, "\"", "\"\""), "\n", "\" & VbCrLf & \"");
}

std::string BuildMailScript(const MailMessage& mail) {
  std::string script = "Set sMail = CreateObject(\"CDO.Message\")\n";
  const std::string fromAddress = EscapeScriptText(mail.fromAddress);
  // With a name, the sender is written as Name<address> without a blank. This is one of the forms
  // the host's mailbox parser accepts.
  if (!mail.fromName.empty()) {
    script +=
        FormatText(kWhole, "sMail.From = \"%s<%s>\"\n", EscapeScriptText(mail.fromName).c_str(), fromAddress.c_str());
  } else {
    script += FormatText(kWhole, "sMail.From = \"%s\"\n", fromAddress.c_str());
  }
  script += FormatText(kWhole, "sMail.To = \"%s\"\n", EscapeScriptText(mail.to).c_str());
  if (HasText(mail.cc)) {
    script += FormatText(kWhole, "sMail.Cc = \"%s\"\n", EscapeScriptText(*mail.cc).c_str());
  }
  if (HasText(mail.bcc)) {
    script += FormatText(kWhole, "sMail.Bcc = \"%s\"\n", EscapeScriptText(*mail.bcc).c_str());
  }
  // Unlike Cc and Bcc, a subject that is present but empty is still written, as an empty string.
  if (mail.subject) {
    script += FormatText(kWhole, "sMail.Subject = \"%s\"\n", EscapeScriptText(*mail.subject).c_str());
  }
  // The signature follows the body after a CR LF. An empty body is replaced by a fixed notice so
  // the text part is never empty. With no body at all, no TextBody line is written, even when
  // there is a signature.
  if (mail.body) {
    const std::string signature = EscapeScriptText(mail.signature.value_or(""));
    if (!mail.body->empty()) {
      script += FormatText(kWhole, "sMail.TextBody = \"%s\" & vbCrLf & \"%s\"\n", EscapeScriptText(*mail.body).c_str(),
                           signature.c_str());
    } else {
      script +=
          FormatText(kWhole, "sMail.TextBody = \"メール本文が有りません。\" & vbCrLf & \"%s\"\n", signature.c_str());
    }
  }
  for (const std::string& name : mail.attachments) {
    // Empty paths are skipped; every other path gets its own AddAttachment statement.
    if (!name.empty()) script += FormatText(kWhole, "sMail.AddAttachment \"%s\"\n", EscapeScriptText(name).c_str());
  }
  // The items written here take effect only at the Update line, which the host's reader also
  // requires before it applies them.
  if (mail.server.useSmtpServer) {
    script += ConfigurationItem("sendusing", "2");
    script += ConfigurationItem("smtpserver", Quoted(mail.server.host));
    // The port is written as a bare number, which the reader accepts as a whole-number element.
    script += ConfigurationItem("smtpserverport", std::to_string(mail.server.port));
    if (mail.server.login) {
      script += ConfigurationItem("smtpauthenticate", "1");
      script += ConfigurationItem("sendusername", Quoted(mail.server.user));
      // The script names the password only by its placeholder; the real password reaches the host
      // on standard input.
      script += ConfigurationItem("sendpassword", Quoted(kSmtpPassPlaceholder));
    }
    script += "sMail.Configuration.Fields.Update\n";
  }
  // Send comes last, because the reader rejects any non-blank statement after it.
  script += "sMail.Send\n";
  return script;
}

std::string BuildBatchText(const std::string& scriptPath, const std::string& workDir, const std::string& channelId,
                           bool deleteScript) {
  // Both forms send standard output and errors to the channel's log in the work folder. The line
  // that deletes the script is added only when asked for.
  if (deleteScript) {
    return FormatText(kWhole, "cscript //Nologo \"%s\" >\"%s/$$$_MailCtrl_%s.log\" 2>&1 \ndel \"%s\"\n",
                      scriptPath.c_str(), workDir.c_str(), channelId.c_str(), scriptPath.c_str());
  }
  return FormatText(kWhole, "cscript //Nologo \"%s\" >\"%s/$$$_MailCtrl_%s.log\" 2>&1\n", scriptPath.c_str(),
                    workDir.c_str(), channelId.c_str());
}

}  // namespace yosmera
