// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message the script host delivers: headers that survive non-ASCII text (RFC 2047), a UTF-8
// text body, and attachments whose file names survive (RFC 2231), all in base64. Attachments go
// out from their files as the message is read, so a message of any size takes little memory.
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/RegularFile.h"
#include "mail/host/MailAddress.h"

namespace yosmera {

struct Attachment {
  std::string fileName;  // the name the recipient sees, without folders
  std::string path;      // the file whose data goes out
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

// The message, lines ending in CR LF, read piece by piece. Every attachment is checked when the
// reader is made (a regular file that opens without blocking) and opened again when its turn comes.
class MimeMessageReader {
 public:
  MimeMessageReader(const OutgoingMail& mail, const MessageStamp& stamp, BccHeader bcc);

  // The next bytes of the message, at most `size`: fewer only just before its end or a failure, 0
  // at its end, -1 when an attachment cannot be opened or read when its turn comes.
  long Read(char* buffer, std::size_t size);
  // The path of the attachment that failed the check or the reading; nothing while none has.
  const std::optional<std::string>& FailedAttachment() const { return failed_; }

 private:
  bool NextPiece();

  // The message is texts_[0], the data of paths_[0], texts_[1], ..., the data of the last
  // attachment, and the last text.
  std::vector<std::string> texts_;
  std::vector<std::string> paths_;
  std::size_t step_ = 0;  // 2 i: texts_[i]; 2 i + 1: the data of paths_[i]
  std::optional<RegularFile> file_;
  std::string piece_;
  std::size_t piecePos_ = 0;
  std::optional<std::string> failed_;
  bool broken_ = false;
};

// The whole message in memory, up to an attachment that cannot be read.
std::string BuildMimeMessage(const OutgoingMail& mail, const MessageStamp& stamp, BccHeader bcc);

// Base64 in lines of 76 characters, each ending in CR LF.
std::string Base64Lines(std::string_view bytes);

// A header's unstructured text: as it is when it is short printable ASCII, otherwise as
// encoded words of UTF-8, separated by folding.
std::string HeaderText(std::string_view utf8);

// The file name parameters of a Content-Disposition header, after "attachment;".
std::string FileNameParameters(std::string_view fileName);

}  // namespace yosmera
