// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "mail/MailScript.h"
#include "mail/host/MailScriptReader.h"

namespace yosmera {
namespace {

// Builds a script from a full message and reads it back: the name and address are joined into
// From, LF becomes CRLF, the signature follows the body on a new line, and configuration keys are
// the last part of each schema address.
TEST(ReadMailScript, ReadsBackWhatTheControllerWrites) {
  MailMessage mail;
  mail.fromName = "山田 \"タロウ\"";
  mail.fromAddress = "taro@example.com";
  mail.to = "a@example.com;b@example.com";
  mail.cc = "c@example.com";
  mail.bcc = "d@example.com";
  mail.subject = "会議\n「第3回」";
  mail.body = "一行目\n\n三行目 \"引用\"";
  mail.signature = "署名";
  mail.attachments = {"/tmp/資料 1.pdf", "memo.txt"};
  // The password is empty here, yet the sendpassword item still holds the placeholder rather than
  // a password.
  mail.server = MailServer{true, "smtp.example.com", 587, true, "taro", ""};

  MailScript script;
  // A readable script returns no line number and fills the MailScript passed in.
  ASSERT_EQ(ReadMailScript(BuildMailScript(mail), script), std::nullopt);
  EXPECT_EQ(script.From, "山田 \"タロウ\"<taro@example.com>");
  EXPECT_EQ(script.To, "a@example.com;b@example.com");
  EXPECT_EQ(script.Cc, "c@example.com");
  EXPECT_EQ(script.Bcc, "d@example.com");
  EXPECT_EQ(script.Subject, "会議\r\n「第3回」");
  EXPECT_EQ(script.TextBody, "一行目\r\n\r\n三行目 \"引用\"\r\n署名");
  EXPECT_EQ(script.Attachments, (std::vector<std::string>{"/tmp/資料 1.pdf", "memo.txt"}));
  EXPECT_EQ(script.Configuration, (std::map<std::string, std::string>{
                                      {"sendusing", "2"},
                                      {"smtpserver", "smtp.example.com"},
                                      {"smtpserverport", "587"},
                                      {"smtpauthenticate", "1"},
                                      {"sendusername", "taro"},
                                      {"sendpassword", std::string(kSmtpPassPlaceholder)},
                                  }));
  EXPECT_TRUE(script.Sent);
}

TEST(ReadMailScript, TakesCrLfLinesCommentsAndAnyCaseOfKeywords) {
  MailScript script;
  // Keywords are matched in any case, a quote starts a comment line, blank lines are skipped, and
  // & VBCRLF appends a CRLF to the string.
  EXPECT_EQ(ReadMailScript("' made by hand\r\nset SMAIL = createobject(\"CDO.Message\")\r\n\r\n"
                           "smail.to = \"x@example.com\" & VBCRLF\r\nsMail.SEND\r\n",
                           script),
            std::nullopt);
  EXPECT_EQ(script.To, "x@example.com\r\n");
  EXPECT_TRUE(script.Sent);
  EXPECT_TRUE(script.Configuration.empty());
}

// The configuration item is continued onto a second line with " _"; without a Fields.Update line
// it is never applied.
TEST(ReadMailScript, AppliesConfigurationOnlyWhenUpdated) {
  const std::string item =
      "sMail.Configuration.Fields.Item _\n  "
      "(\"http://schemas.microsoft.com/cdo/configuration/sendusing\") = 2\n";
  MailScript script;
  ASSERT_EQ(ReadMailScript("Set sMail = CreateObject(\"CDO.Message\")\n" + item + "sMail.Send\n", script),
            std::nullopt);
  EXPECT_TRUE(script.Configuration.empty());
}

TEST(ReadMailScript, NamesTheFirstLineItCannotRead) {
  const std::string create = "Set sMail = CreateObject(\"CDO.Message\")\n";
  struct Case {
    std::string text;
    int line;
  };
  // Each case gives the 1-based line of the first statement that cannot be read. A statement
  // continued with " _" is reported at its first line: 3 in the case whose blank second line
  // pushes the item down, and 2 when the continuation runs past the end.
  const Case cases[] = {
      {"sMail.To = \"x\"\n", 1},  // no mail object yet
      {"Set sMail = CreateObject(\"Other.Thing\")\n", 1},
      {create + "sMail.Reply = \"x\"\n", 2},  // unknown property
      {create + "sMail.To = \"unterminated\n", 2},
      {create + "sMail.To = \"a\" &\n", 2},
      {create + "sMail.To = \"a\" \"b\"\n", 2},
      {create + "sMail.To = vbCrLfX\n", 2},
      {create + "sMail.Send\nsMail.To = \"late\"\n", 3},    // nothing after sending
      {create + "sMail.Configuration.Fields.Item _\n", 2},  // continued past the end
      {create + "\nsMail.Configuration.Fields.Item _\n  (\"x\") = \n", 3},
      {create + "CreateObject(\"WScript.Shell\").Run \"sh\"\n", 2},
  };
  for (const Case& c : cases) {
    MailScript script;
    EXPECT_EQ(ReadMailScript(c.text, script), c.line) << c.text;
  }
}

}  // namespace
}  // namespace yosmera
