// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "mail/host/MimeMessage.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

std::vector<std::string> Lines(const std::string& message) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  // Each line is stored without its CR LF; text after the last CR LF is not taken.
  for (std::size_t end; (end = message.find("\r\n", pos)) != std::string::npos; pos = end + 2) {
    lines.push_back(message.substr(pos, end - pos));
  }
  // Checks that nothing follows the last CR LF; an empty message passes with no lines.
  EXPECT_EQ(pos, message.size()) << "every line ends in CR LF";
  return lines;
}

// Keeps the header block up to the CR LF that ends its last line.
std::string Headers(const std::string& message) { return message.substr(0, message.find("\r\n\r\n") + 2); }

OutgoingMail SampleMail() {
  OutgoingMail mail;
  // A non-ASCII display name, a display name with a comma, and text that mixes CR LF with a bare
  // LF.
  mail.from = {"山田 太郎", "taro@example.com"};
  mail.to = {{"", "a@example.com"}, {"Doe, John", "john@example.com"}};
  mail.cc = {{"", "c@example.com"}};
  mail.bcc = {{"", "hidden@example.com"}};
  mail.subject = "会議のお知らせ";
  mail.textBody = "一行目\r\n二行目\n三行目";
  return mail;
}

// A fixed date, Message-ID and boundary, so that whole messages can be compared byte for byte.
const MessageStamp kStamp{"Tue, 03 Mar 2026 09:00:00 +0900", "<id@example.com>", "=_Part_b"};

TEST(ParseAddressList, ReadsTheFormsTheScriptsCarry) {
  std::string bad;
  // Semicolons and commas both separate entries, but a comma inside a quoted name does not; a bare
  // name before <...> is kept, and empty entries are skipped.
  const auto list = ParseAddressList(" a@example.com;山田<b@example.com>, \"Doe, John\" <j@example.com>;;", bad);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0].address, "a@example.com");
  EXPECT_EQ((*list)[1].displayName, "山田");
  EXPECT_EQ((*list)[1].address, "b@example.com");
  EXPECT_EQ((*list)[2].displayName, "Doe, John");
  EXPECT_EQ((*list)[2].address, "j@example.com");
}

TEST(ParseAddressList, RefusesAddressesThatCouldBreakAHeaderOrACommand) {
  // Each bad entry follows a good one, so a single bad entry refuses the whole list.
  for (const char* entry : {"a@example.com\r\nRCPT TO:x@evil", "a b@example.com", "<a@example.com",
                            "Name <a@example.com> trailing", "a\"@example.com", "<>", "山田@example.com"}) {
    std::string bad;
    EXPECT_FALSE(ParseAddressList(std::string("ok@example.com;") + entry, bad)) << entry;
    // The reported text never carries a line feed into a message.
    EXPECT_EQ(bad.find('\n'), std::string::npos);
  }
  std::string bad;
  const auto list = ParseAddressList("\"Evil\r\nBcc: x@evil\" <a@example.com>", bad);
  ASSERT_TRUE(list);
  // Inside a quoted display name, CR LF turns into one blank instead of refusing the list, so the
  // name cannot start a header line.
  EXPECT_EQ((*list)[0].displayName, "Evil Bcc: x@evil");
}

TEST(HeaderText, EncodesNonAsciiAsFoldedUtf8Words) {
  // Plain ASCII passes unchanged; non-ASCII becomes a base64 UTF-8 encoded word; CR LF becomes a
  // blank; ASCII that looks like an encoded word is encoded itself, so a reader does not decode
  // it.
  EXPECT_EQ(HeaderText("Weekly meeting"), "Weekly meeting");
  EXPECT_EQ(HeaderText("会議"), "=?UTF-8?B?5Lya6K2w?=");
  EXPECT_EQ(HeaderText("line\r\nBcc: x@evil"), "line Bcc: x@evil");
  EXPECT_EQ(HeaderText("looks =?encoded?="), "=?UTF-8?B?bG9va3MgPT9lbmNvZGVkPz0=?=");
  std::string longSubject;
  for (int i = 0; i < 40; ++i) longSubject += "予定";
  // The long subject folds into lines of at most 76 bytes, each one an encoded word, with
  // continuation lines starting with a blank.
  for (const std::string& line : Lines(HeaderText(longSubject) + "\r\n")) {
    EXPECT_LE(line.size(), 76u);
    EXPECT_EQ(line.find("=?UTF-8?B?"), line.front() == ' ' ? 1u : 0u);
  }
}

TEST(FileNameParameters, QuotesAsciiNamesAndEncodesOthersInSegments) {
  // An ASCII name is quoted, with a backslash before any quote; a non-ASCII name gets
  // percent-encoded UTF-8 on a folded line; a long one is split into numbered filename*N* segments
  // separated by semicolons.
  EXPECT_EQ(FileNameParameters("report.pdf"), " filename=\"report.pdf\"");
  EXPECT_EQ(FileNameParameters("a\"b.txt"), " filename=\"a\\\"b.txt\"");
  EXPECT_EQ(FileNameParameters("資料 1.txt"), "\r\n filename*=UTF-8''%E8%B3%87%E6%96%99%201.txt");
  std::string longName;
  for (int i = 0; i < 30; ++i) longName += "議事録";
  const std::string parameters = FileNameParameters(longName + ".bin");
  EXPECT_EQ(parameters.find("\r\n filename*0*=UTF-8''%E8%AD%B0"), 0u);
  EXPECT_NE(parameters.find(";\r\n filename*1*="), std::string::npos);
  // The leading CR LF is dropped before splitting, and each segment line stays within 78 bytes.
  for (const std::string& line : Lines(parameters.substr(2) + "\r\n")) EXPECT_LE(line.size(), 78u);
}

TEST(BuildMimeMessage, WritesASinglePartTextMail) {
  // Bcc is left out, To folds after its comma, and the body's bare LF becomes CR LF before base64.
  const std::string message = BuildMimeMessage(SampleMail(), kStamp, BccHeader::Omit);
  EXPECT_EQ(message,
            "Date: Tue, 03 Mar 2026 09:00:00 +0900\r\n"
            "From: =?UTF-8?B?5bGx55SwIOWkqumDjg==?= <taro@example.com>\r\n"
            "To: a@example.com,\r\n \"Doe, John\" <john@example.com>\r\n"
            "Cc: c@example.com\r\n"
            "Subject: =?UTF-8?B?5Lya6K2w44Gu44GK55+l44KJ44Gb?=\r\n"
            "Message-ID: <id@example.com>\r\n"
            "MIME-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=UTF-8\r\n"
            "Content-Transfer-Encoding: base64\r\n"
            "\r\n" +
                Base64Lines("一行目\r\n二行目\r\n三行目"));
}

// Only BccHeader::Include writes the Bcc line; Omit leaves no Bcc anywhere in the headers.
TEST(BuildMimeMessage, PutsBccInTheHeaderOnlyForSendmail) {
  const OutgoingMail mail = SampleMail();
  EXPECT_EQ(Headers(BuildMimeMessage(mail, kStamp, BccHeader::Omit)).find("Bcc"), std::string::npos);
  EXPECT_NE(Headers(BuildMimeMessage(mail, kStamp, BccHeader::Include)).find("\r\nBcc: hidden@example.com\r\n"),
            std::string::npos);
}

TEST(BuildMimeMessage, AttachesFilesAsBase64PartsAfterTheText) {
  const test::TempFolder folder;
  test::WriteFileBytes(folder.File("a.bin"), std::string("\0\xFF", 2));
  test::WriteFileBytes(folder.File("memo"), "x");
  OutgoingMail mail = SampleMail();
  // No subject means no Subject header at all, not an empty one.
  mail.subject.reset();
  mail.attachments = {{"a.bin", folder.File("a.bin")}, {"資料.txt", folder.File("memo")}};
  const std::string message = BuildMimeMessage(mail, kStamp, BccHeader::Omit);
  EXPECT_EQ(Headers(message).find("Subject"), std::string::npos);
  // The boundary comes from the stamp; the text part goes first, then each file as octet-stream in
  // list order, and "--" after the last boundary closes the message; the two bytes 00 FF encode as
  // AP8=.
  const std::string tail =
      "Content-Type: multipart/mixed; boundary=\"=_Part_b\"\r\n\r\n"
      "--=_Part_b\r\n"
      "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
      Base64Lines("一行目\r\n二行目\r\n三行目") +
      "--=_Part_b\r\n"
      "Content-Type: application/octet-stream\r\n"
      "Content-Disposition: attachment; filename=\"a.bin\"\r\n"
      "Content-Transfer-Encoding: base64\r\n\r\nAP8=\r\n"
      "--=_Part_b\r\n"
      "Content-Type: application/octet-stream\r\n"
      "Content-Disposition: attachment;\r\n filename*=UTF-8''%E8%B3%87%E6%96%99.txt\r\n"
      "Content-Transfer-Encoding: base64\r\n\r\neA==\r\n"
      "--=_Part_b--\r\n";
  ASSERT_GE(message.size(), tail.size());
  EXPECT_EQ(message.substr(message.size() - tail.size()), tail);
}

// Attachments go out from their files in pieces; whatever the pieces and however the message is
// read, it is the message built in one go.
TEST(MimeMessageReader, StreamsAttachmentsFromTheirFiles) {
  const test::TempFolder folder;
  std::mt19937 random(7);
  // 200003 is 3 × 66667 + 2, so the last base64 group is padded; the fixed seed makes the data the
  // same on every run.
  std::string large(200003, '\0');  // several pieces, the last one short and not a multiple of 3
  for (char& c : large) c = static_cast<char>(random());
  test::WriteFileBytes(folder.File("large.bin"), large);
  // An empty file gives its part headers and no data lines.
  test::WriteFileBytes(folder.File("empty.bin"), "");
  OutgoingMail mail = SampleMail();
  mail.attachments = {{"large.bin", folder.File("large.bin")}, {"empty.bin", folder.File("empty.bin")}};

  const std::string expected =
      "--=_Part_b\r\n"
      "Content-Type: application/octet-stream\r\n"
      "Content-Disposition: attachment; filename=\"large.bin\"\r\n"
      "Content-Transfer-Encoding: base64\r\n\r\n" +
      Base64Lines(large) +
      "--=_Part_b\r\n"
      "Content-Type: application/octet-stream\r\n"
      "Content-Disposition: attachment; filename=\"empty.bin\"\r\n"
      "Content-Transfer-Encoding: base64\r\n\r\n"
      "--=_Part_b--\r\n";
  // A small and a large read size; the result must not depend on where the reads fall.
  for (const std::size_t readSize : {std::size_t{1000}, std::size_t{65536}}) {
    MimeMessageReader reader(mail, kStamp, BccHeader::Omit);
    EXPECT_FALSE(reader.FailedAttachment());
    std::string message;
    std::string buffer(readSize, '\0');
    long got = 0;
    while ((got = reader.Read(buffer.data(), buffer.size())) > 0) message.append(buffer, 0, got);
    // Zero marks the end; a failure would give minus one.
    EXPECT_EQ(got, 0);
    ASSERT_GT(message.size(), expected.size());
    // The tail is compared to the message built in one go from the same parts.
    EXPECT_TRUE(message.substr(message.size() - expected.size()) == expected) << readSize;
  }
}

// Only regular files are attached: each other kind is named before anything is read, and a file
// that goes away before its turn ends the reading.
TEST(MimeMessageReader, NamesTheAttachmentThatCannotBeRead) {
  const test::TempFolder folder;
  const std::string fifo = folder.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  test::WriteFileBytes(folder.File("ok.txt"), "ok");
  OutgoingMail mail = SampleMail();
  // A directory, a FIFO, a device and a missing file: each is named at construction, before any
  // Read.
  for (const std::string& path : {folder.Path(), fifo, std::string("/dev/zero"), folder.File("none")}) {
    mail.attachments = {{"ok.txt", folder.File("ok.txt")}, {"bad", path}};
    EXPECT_EQ(MimeMessageReader(mail, kStamp, BccHeader::Omit).FailedAttachment(), path);
  }

  mail.attachments = {{"ok.txt", folder.File("ok.txt")}, {"gone.txt", folder.File("gone.txt")}};
  test::WriteFileBytes(folder.File("gone.txt"), "soon gone");
  // The file exists at construction, so nothing fails yet; its removal shows only when Read
  // reaches it.
  MimeMessageReader reader(mail, kStamp, BccHeader::Omit);
  EXPECT_FALSE(reader.FailedAttachment());
  std::filesystem::remove(folder.File("gone.txt"));
  std::string message;
  char buffer[100];
  long got = 0;
  while ((got = reader.Read(buffer, sizeof buffer)) > 0) message.append(buffer, got);
  // Read returns minus one and names the file, having given out the file's part headers but never
  // the closing boundary.
  EXPECT_EQ(got, -1);
  EXPECT_EQ(reader.FailedAttachment(), folder.File("gone.txt"));
  EXPECT_NE(message.find("filename=\"gone.txt\""), std::string::npos) << "read up to its data";
  EXPECT_EQ(message.find("--=_Part_b--"), std::string::npos);
}

TEST(Base64Lines, BreaksAfter76Characters) {
  EXPECT_EQ(Base64Lines(""), "");
  // Two bytes pad to one group of four characters; each line, the last one too, ends in CR LF.
  EXPECT_EQ(Base64Lines("Ma"), "TWE=\r\n");
  const std::string lines = Base64Lines(std::string(60, 'a'));
  EXPECT_EQ(lines.find("\r\n"), 76u);
  // 60 bytes encode to 80 characters: 76, then CR LF, then the remaining 4, then CR LF, which
  // makes 84 in all.
  EXPECT_EQ(lines.size(), 80u + 2 + 2);
}

TEST(NewMessageStamp, DatesInLocalTimeAndNamesTheSendersDomain) {
  // The expected date holds only where local time is nine hours ahead of UTC.
  const MessageStamp stamp = NewMessageStamp(1772496000, "taro@example.co.jp");  // 2026-03-03 00:00 UTC
  EXPECT_EQ(stamp.date, "Tue, 03 Mar 2026 09:00:00 +0900");
  EXPECT_EQ(stamp.messageId.front(), '<');
  EXPECT_EQ(stamp.messageId.substr(stamp.messageId.size() - 15), "@example.co.jp>");
  // Two stamps made from the same inputs still get different boundaries.
  EXPECT_NE(NewMessageStamp(0, "x").boundary, NewMessageStamp(0, "x").boundary);
  // A sender without @ gets localhost as the domain of its Message-ID.
  EXPECT_EQ(NewMessageStamp(0, "local").messageId.find("@localhost>") + 11,
            NewMessageStamp(0, "local").messageId.size());
}

}  // namespace
}  // namespace yosmera
