// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hands one appointment to the user's own mail program as a mailto: URL with its recipients,
// subject and body. Nothing is sent here and the appointment stays as it is.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "mail/MailBody.h"
#include "platform/Clipboard.h"
#include "platform/Prompter.h"
#include "platform/UrlOpener.h"
#include "schedule/ScheduleRecord.h"
#include "settings/Settings.h"

namespace yosmera {

// The URL's capacity in UTF-16 units, terminator included. The URL is ASCII: one unit a character.
inline constexpr std::size_t kMailtoUrlCapacity = 25600;
// From this length on, a failure to open the URL mentions that the mail may be too long.
inline constexpr std::size_t kLongMailtoUrl = 3500;

enum class HandOffResult {
  Opened,         // the desktop took the URL
  BodyError,      // the body's marks failed; nothing was opened
  OpenFailed,     // the desktop did not open the URL
  NoCurrentLine,  // no appointment is selected, or the list no longer shows the table
};

// The mail as the user's program will show it.
struct MailerDraft {
  std::string to;  // address lists, separated by ";" (or ",") as in the settings
  std::string cc;
  std::string bcc;
  std::string subject;
  std::string text;                      // lines end with LF; the signature is included
  std::vector<std::string> attachments;  // a mailto: URL cannot carry them
};

// Composes the mail of `record` from the notice settings and the signature; the body markup's
// error when its marks fail.
std::optional<BodyMarkError> ComposeMailerDraft(const ScheduleRecord& record, const Settings& settings,
                                                MailerDraft& draft);

// The mailto: URL of the draft, with every part percent-encoded as UTF-8, line breaks as CR LF and
// the addresses of each field separated by commas, so that the mail program receives exactly these
// recipients, subject and body. Cut after the last whole character that fits its capacity.
std::string BuildMailtoUrl(const MailerDraft& draft);

// Composes the mail, tells the user which files to attach by hand, and opens the URL; every
// failure is shown to the user, and a URL nothing opened can be copied to the clipboard.
HandOffResult HandOffToMailer(const ScheduleRecord& record, const Settings& settings, Prompter& prompter,
                              UrlOpener& opener, Clipboard& clipboard);

}  // namespace yosmera
