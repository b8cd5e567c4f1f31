// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "mail/MailScript.h"

namespace yosmera {
namespace {

// The first line of every script the builder writes.
const std::string kCreate = "Set sMail = CreateObject(\"CDO.Message\")\n";

// Builds a configuration item the way the builder writes it: the field's schema address continued
// with " _" onto an indented second line, then " = " and the value.
std::string Item(const std::string& field, const std::string& value) {
  return "sMail.Configuration.Fields.Item _\n  (\"http://schemas.microsoft.com/cdo/configuration/" + field +
         "\") = " + value + "\n";
}

class MailScriptText : public ::testing::Test {
 protected:
  MailMessage mail_;

  // Only the sender and one recipient, which is the least the builder is given in these tests.
  void SetUp() override {
    mail_.fromAddress = "taro@example.com";
    mail_.to = "hanako@example.com";
  }
  std::string Script() const { return BuildMailScript(mail_); }
};

// Quotes in the body are doubled and body lines joined with VbCrLf, the signature follows after
// vbCrLf, and the password, which itself contains a quote, is written only as the placeholder.
TEST_F(MailScriptText, WritesEveryFieldLineByLine) {
  mail_.fromName = "山田 太郎";
  mail_.cc = "cc@example.com";
  mail_.bcc = "bcc@example.com";
  mail_.subject = "[予定] 03/03 10:00-11:00 会議";
  mail_.body = "一行目 \"引用\"\n二行目";
  mail_.signature = "-- \n署名";
  mail_.attachments = {"/home/taro/資料.pdf", "memo.txt"};
  mail_.server.useSmtpServer = true;
  mail_.server.login = true;
  mail_.server.host = "smtp.example.com";
  mail_.server.port = 587;
  mail_.server.user = "taro";
  mail_.server.password = "pa\"ss";
  EXPECT_EQ(Script(), kCreate +
                          "sMail.From = \"山田 太郎<taro@example.com>\"\n"
                          "sMail.To = \"hanako@example.com\"\n"
                          "sMail.Cc = \"cc@example.com\"\n"
                          "sMail.Bcc = \"bcc@example.com\"\n"
                          "sMail.Subject = \"[予定] 03/03 10:00-11:00 会議\"\n"
                          "sMail.TextBody = \"一行目 \"\"引用\"\"\" & VbCrLf & \"二行目\" & vbCrLf "
                          "& \"-- \" & VbCrLf & \"署名\"\n"
                          "sMail.AddAttachment \"/home/taro/資料.pdf\"\n"
                          "sMail.AddAttachment \"memo.txt\"\n" +
                          Item("sendusing", "2") + Item("smtpserver", "\"smtp.example.com\"") +
                          Item("smtpserverport", "587") + Item("smtpauthenticate", "1") +
                          Item("sendusername", "\"taro\"") + Item("sendpassword", "\"$$$_SmtpPass\"") +
                          "sMail.Configuration.Fields.Update\nsMail.Send\n");
}

// Empty Cc, Bcc and attachment paths are left out, while empty To and Subject lines are kept. An
// empty body is replaced by a fixed notice, still followed by vbCrLf and the empty signature.
TEST_F(MailScriptText, LeavesOutAbsentAndEmptyFields) {
  // Nothing but the sender and recipient: no Cc, Bcc, Subject, TextBody or attachment lines.
  EXPECT_EQ(Script(), kCreate + "sMail.From = \"taro@example.com\"\nsMail.To = \"hanako@example.com\"\nsMail.Send\n");

  mail_.to = "";
  mail_.cc = "";
  mail_.bcc = "";
  mail_.subject = "";
  mail_.body = "";
  mail_.attachments = {""};
  EXPECT_EQ(Script(), kCreate +
                          "sMail.From = \"taro@example.com\"\n"
                          "sMail.To = \"\"\n"
                          "sMail.Subject = \"\"\n"
                          "sMail.TextBody = \"メール本文が有りません。\" & vbCrLf & \"\"\n"
                          "sMail.Send\n");
}

// Login settings without a server write no configuration at all; a server without login writes
// only sendusing, host, port and the update.
TEST_F(MailScriptText, WritesServerItemsOnlyWhenAServerIsUsed) {
  mail_.server.host = "mail.example.jp";
  mail_.server.port = 25;
  mail_.server.user = "user";
  mail_.server.password = "secret";
  mail_.server.login = true;
  EXPECT_EQ(Script().find("Configuration"), std::string::npos);

  mail_.server.useSmtpServer = true;
  mail_.server.login = false;
  const std::string tail = Item("sendusing", "2") + Item("smtpserver", "\"mail.example.jp\"") +
                           Item("smtpserverport", "25") + "sMail.Configuration.Fields.Update\nsMail.Send\n";
  const std::string script = Script();
  EXPECT_EQ(script.substr(script.size() - tail.size()), tail);
  EXPECT_EQ(script.find("sendpassword"), std::string::npos);
}

TEST(EscapeScriptText, DoublesQuotesThenJoinsLines) {
  EXPECT_EQ(EscapeScriptText("plain"), "plain");
  EXPECT_EQ(EscapeScriptText("a\"b"), "a\"\"b");
  // Quotes are doubled before lines are joined: the quote, LF, quote input gives two quotes, the
  // join text, then two more quotes, all before the outer quoting.
  EXPECT_EQ(EscapeScriptText("\"\n\""), "\"\"\" & VbCrLf & \"\"\"");
  // A trailing LF leaves an open empty piece at the end after the last VbCrLf.
  EXPECT_EQ(EscapeScriptText("x\ny\n"), "x\" & VbCrLf & \"y\" & VbCrLf & \"");
}

TEST(BuildBatchText, RunsTheScriptIntoTheLogAndDeletesItWhenAsked) {
  // The log name comes from the folder and channel id; with deletion the cscript line ends in a
  // space before its LF and is followed by a del line for the script.
  EXPECT_EQ(BuildBatchText("/w/$$$_MailCtrl_100a.vbs", "/w", "100a", true),
            "cscript //Nologo \"/w/$$$_MailCtrl_100a.vbs\" >\"/w/$$$_MailCtrl_100a.log\" 2>&1 \n"
            "del \"/w/$$$_MailCtrl_100a.vbs\"\n");
  EXPECT_EQ(BuildBatchText("/w/$$$_MailCtrl_100a.vbs", "/w", "100a", false),
            "cscript //Nologo \"/w/$$$_MailCtrl_100a.vbs\" >\"/w/$$$_MailCtrl_100a.log\" 2>&1\n");
}

}  // namespace
}  // namespace yosmera
