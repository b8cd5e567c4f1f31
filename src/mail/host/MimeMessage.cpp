// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/host/MimeMessage.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace yosmera {
namespace {

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kBase64LineLength = 76;
constexpr std::size_t kEncodedWordBytes = 45;    // 60 base64 characters, a 72-character word
constexpr std::size_t kPlainHeaderLength = 200;  // longer text is encoded, which folds it
constexpr std::size_t kParameterSegment = 60;
// Whole base64 lines (57 bytes each), so that the pieces join into the lines of the whole file.
constexpr std::size_t kAttachmentChunk = 57 * 1024;

// Encodes each group of 3 bytes as 4 characters and pads a short last group with '='. For "Ma" (n
// = 2) the value is 'M' << 16 | 'a' << 8, so k = 0..2 give three characters and k = 3 gives '='.
// The reserve for 2 bytes is (2 + 2) / 3 * 4 = 4.
std::string Base64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned value = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      value = (value << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0U);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      out += k <= n ? kBase64Alphabet[(value >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return out;
}

// Text is not plain when it is longer than kPlainHeaderLength, holds control or non-ASCII bytes,
// or contains "=?", which a reader could take for the start of an encoded word. Empty text counts
// as plain.
bool IsPlainText(std::string_view text) {
  if (text.size() > kPlainHeaderLength || text.find("=?") != std::string_view::npos) return false;
  for (const char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// Characters of a display name that may stand without quotes.
bool IsAtomText(std::string_view text) {
  for (const char c : text) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum && std::string_view(" !#$%&'*+-/=?^_`{|}~").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

// Gives the byte count of a UTF-8 sequence from its first byte. A continuation or stray byte
// (below 0xC0) counts as 1, so a scan always moves forward.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The address stands alone without a display name. Otherwise the name comes as encoded words when
// it is not plain, bare when it is all atom text, and else quoted with '"' and '\' escaped.
std::string MailboxText(const Mailbox& mailbox) {
  if (mailbox.displayName.empty()) return mailbox.address;
  std::string name;
  if (!IsPlainText(mailbox.displayName)) {
    name = HeaderText(mailbox.displayName);
  } else if (IsAtomText(mailbox.displayName)) {
    name = mailbox.displayName;
  } else {
    name = "\"";
    for (const char c : mailbox.displayName) {
      if (c == '"' || c == '\\') name += '\\';
      name += c;
    }
    name += '"';
  }
  return name + " <" + mailbox.address + ">";
}

std::string AddressHeader(std::string_view name, const std::vector<Mailbox>& list) {
  std::string header(name);
  header += ": ";
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Each further mailbox goes on a folded continuation line, so a long list never makes one long
    // line.
    if (i > 0) header += ",\r\n ";
    header += MailboxText(list[i]);
  }
  return header + "\r\n";
}

// Each bare LF and each bare CR becomes CR LF, and existing pairs stay as they are: "a\nb\r"
// becomes "a\r\nb\r\n".
std::string WithCrLf(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) out += '\n';
  }
  return out;
}

// Each random byte gives two hex digits, so 16 bytes give 32 characters.
std::string RandomHex(std::size_t bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device random;
  std::string hex;
  for (std::size_t i = 0; i < bytes; ++i) {
    const unsigned byte = random() & 0xFFU;
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xFU];
  }
  return hex;
}

const char* TextPartHeaders() {
  return "Content-Type: text/plain; charset=UTF-8\r\n"
         "Content-Transfer-Encoding: base64\r\n";
}

}  // namespace

// 100 bytes give 136 characters, which make a line of 76 and a line of 60, each ending in CR LF.
// Empty input gives no lines.
std::string Base64Lines(std::string_view bytes) {
  const std::string encoded = Base64(bytes);
  std::string out;
  for (std::size_t i = 0; i < encoded.size(); i += kBase64LineLength) {
    out.append(encoded, i, kBase64LineLength);
    out += "\r\n";
  }
  return out;
}

// Cuts the one-line text into encoded words of at most kEncodedWordBytes bytes each, and never
// splits a UTF-8 character between two words.
std::string HeaderText(std::string_view utf8) {
  std::string text = OneLine(utf8);
  if (IsPlainText(text)) return text;
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size()) {
      const std::size_t next = end + Utf8Length(static_cast<unsigned char>(text[end]));
      // The word stops before a character that would take it past 45 bytes, but only after it
      // holds at least one character, so every pass advances. Twenty 3-byte characters (60 bytes)
      // give one word of 15 characters and one of 5.
      if (next - pos > kEncodedWordBytes && end > pos) break;
      // A sequence cut short at the end of the text is clamped to that end.
      end = std::min(next, text.size());
    }
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + Base64(std::string_view(text).substr(pos, end - pos)) + "?=";
    pos = end;
  }
  return out.empty() ? text : out;
}

std::string FileNameParameters(std::string_view fileName) {
  const std::string name = OneLine(fileName);
  // A short printable name goes in one quoted parameter, with '"' and '\' escaped.
  if (IsPlainText(name) && name.size() <= kParameterSegment) {
    std::string quoted = " filename=\"";
    for (const char c : name) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    return quoted + "\"";
  }
  // RFC 2231: percent-encoded UTF-8, in numbered segments so that no line grows long.
  std::vector<std::string> segments{"UTF-8''"};
  for (const char c : name) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    std::string piece(1, c);
    // Every byte outside letters, digits and this set becomes %XX. A space becomes %20, and a
    // 3-byte UTF-8 character takes nine characters.
    if (!alnum && std::string_view("!#$&+-.^_`|~").find(c) == std::string_view::npos) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      piece = escaped;
    }
    // A piece never straddles two segments, so a %XX escape stays whole. The first segment counts
    // its charset prefix toward the limit.
    if (segments.back().size() + piece.size() > kParameterSegment) segments.emplace_back();
    segments.back() += piece;
  }
  // One segment gives a single filename*. Several give filename*0*, filename*1*, and so on,
  // separated by ';' and each on its own folded line.
  if (segments.size() == 1) return "\r\n filename*=" + segments.front();
  std::string parameters;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) parameters += ";";
    parameters += "\r\n filename*" + std::to_string(i) + "*=" + segments[i];
  }
  return parameters;
}

MessageStamp NewMessageStamp(std::time_t now, std::string_view fromAddress) {
  MessageStamp stamp;
  std::tm local{};
  localtime_r(&now, &local);
  char date[64];
  std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S %z", &local);
  stamp.date = date;
  // The domain is the text after the last '@'. When there is no '@', or nothing follows it, the
  // identifier uses localhost.
  const std::size_t at = fromAddress.rfind('@');
  const std::string domain = at == std::string_view::npos || at + 1 == fromAddress.size()
                                 ? "localhost"
                                 : std::string(fromAddress.substr(at + 1));
  stamp.messageId.append("<").append(RandomHex(16)).append("@").append(domain).append(">");
  // The boundary holds '_', which base64 never produces, so no encoded line can match a delimiter.
  stamp.boundary.append("=_Part_").append(RandomHex(12));
  return stamp;
}

// Builds all header and part text up front. texts_ ends up one longer than paths_, and NextPiece
// relies on that.
MimeMessageReader::MimeMessageReader(const OutgoingMail& mail, const MessageStamp& stamp, BccHeader bcc) {
  std::string text = "Date: " + stamp.date + "\r\n";
  text += "From: " + MailboxText(mail.from) + "\r\n";
  if (!mail.to.empty()) text += AddressHeader("To", mail.to);
  if (!mail.cc.empty()) text += AddressHeader("Cc", mail.cc);
  if (bcc == BccHeader::Include && !mail.bcc.empty()) text += AddressHeader("Bcc", mail.bcc);
  if (mail.subject) text += "Subject: " + HeaderText(*mail.subject) + "\r\n";
  text += "Message-ID: " + stamp.messageId + "\r\n";
  text += "MIME-Version: 1.0\r\n";
  const std::string body = Base64Lines(WithCrLf(mail.textBody));
  // Without attachments the message is a single text part and needs no boundary.
  if (mail.attachments.empty()) {
    texts_.push_back(text + TextPartHeaders() + "\r\n" + body);
    return;
  }
  const std::string delimiter = "--" + stamp.boundary + "\r\n";
  text += "Content-Type: multipart/mixed; boundary=\"" + stamp.boundary + "\"\r\n\r\n";
  // Base64Lines ends in CR LF, so each delimiter starts a line.
  text += delimiter + TextPartHeaders() + "\r\n" + body;
  for (const Attachment& attachment : mail.attachments) {
    // Only the first attachment that does not open is kept. The file is opened just for this test,
    // and the text is still built for every attachment.
    if (!failed_ && !RegularFile(attachment.path).IsOpen()) failed_ = attachment.path;
    text += delimiter;
    text += "Content-Type: application/octet-stream\r\n";
    text += "Content-Disposition: attachment;" + FileNameParameters(attachment.fileName) + "\r\n";
    text += "Content-Transfer-Encoding: base64\r\n\r\n";
    texts_.push_back(std::move(text));
    paths_.push_back(attachment.path);
    text.clear();
  }
  texts_.push_back("--" + stamp.boundary + "--\r\n");
}

// Loads piece_ with a whole text on even steps, or with one base64 chunk of the current attachment
// on odd steps. It returns false at the end of the message or on a read failure.
bool MimeMessageReader::NextPiece() {
  piece_.clear();
  piecePos_ = 0;
  // Steps run from 0 to 2 * paths_.size(), and the last step is the closing text. With no
  // attachments only step 0 exists.
  if (step_ > 2 * paths_.size()) return false;
  if (step_ % 2 == 0) {
    piece_ = std::move(texts_[step_ / 2]);
    ++step_;
    return true;
  }
  const std::string& path = paths_[step_ / 2];
  if (!file_) file_.emplace(path);
  std::string chunk(kAttachmentChunk, '\0');
  const long got = file_->Read(chunk.data(), chunk.size());
  // A failed read names the path and marks the reader broken, which stops every later Read.
  if (got < 0) {
    failed_ = path;
    broken_ = true;
    return false;
  }
  chunk.resize(static_cast<std::size_t>(got));
  piece_ = Base64Lines(chunk);
  // A short read means the end of the file. A file of exactly 57 * 1024 bytes gives one full
  // chunk, then an empty piece that moves on to the next text.
  if (chunk.size() < kAttachmentChunk) {
    file_.reset();
    ++step_;
  }
  return true;
}

// Copies from the current piece and loads the next one when it is used up. The continue passes
// over empty pieces.
long MimeMessageReader::Read(char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size && !broken_) {
    if (piecePos_ == piece_.size()) {
      if (!NextPiece()) break;
      continue;
    }
    const std::size_t n = std::min(size - done, piece_.size() - piecePos_);
    piece_.copy(buffer + done, n, piecePos_);
    piecePos_ += n;
    done += n;
  }
  // Bytes copied before a failure are returned first. Only a call that copied nothing returns -1,
  // and broken_ keeps every later call at -1.
  return done == 0 && broken_ ? -1 : static_cast<long>(done);
}

// Stops at 0 or -1, so after a failure only the part read before it is returned.
std::string BuildMimeMessage(const OutgoingMail& mail, const MessageStamp& stamp, BccHeader bcc) {
  MimeMessageReader reader(mail, stamp, bcc);
  std::string message;
  char buffer[4096];
  long got = 0;
  while ((got = reader.Read(buffer, sizeof buffer)) > 0) {
    message.append(buffer, static_cast<std::size_t>(got));
  }
  return message;
}

}  // namespace yosmera
