#pragma once
// The message the script host delivers: headers that survive non-ASCII text (RFC 2047), a UTF-8
// text body, and attachments whose file names survive (RFC 2231), all in base64.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/host/MailAddress.h"

namespace yosmera {

struct Attachment {
  std::string fileName;  // the name the recipient sees, without folders
  std::string bytes;
};

struct OutgoingMail {
  Mailbox from;
  std::vector<Mailbox> to;
  std::vector<Mailbox> cc;
  std::vector<Mailbox> bcc;  // only envelope recipients, unless BccHeader::Include
  std::optional<std::string> subject;
  std::string textBody;
  std::vector<Attachment> attachments;
};

// What makes each message unique: its date, its identifier and its part boundary.
struct MessageStamp {
  std::string date;       // RFC 5322 date-time
  std::string messageId;  // with its angle brackets
  std::string boundary;
};

// Local sendmail takes the Bcc recipients from their header, which it removes itself.
enum class BccHeader { Omit, Include };

// A new stamp for a message sent at `now` from `fromAddress` (whose domain names the identifier).
MessageStamp NewMessageStamp(std::time_t now, std::string_view fromAddress);

// The whole message, lines ending in CR LF.
std::string BuildMimeMessage(const OutgoingMail& mail, const MessageStamp& stamp, BccHeader bcc);

// Base64 in lines of 76 characters, each ending in CR LF.
std::string Base64Lines(std::string_view bytes);

// A header's unstructured text: as it is when it is short printable ASCII, otherwise as
// encoded words of UTF-8, separated by folding.
std::string HeaderText(std::string_view utf8);

// The file name parameters of a Content-Disposition header, after "attachment;".
std::string FileNameParameters(std::string_view fileName);

}  // namespace yosmera
