// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "common/TextFile.h"
#include "mail/HostExitCode.h"
#include "mail/host/LocalLineEnds.h"
#include "mail/host/MimeMessage.h"
#include "mail/host/ScriptHost.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FixturePath;
using test::ReadFileBytes;
using test::WriteFileBytes;

const std::string kCreate = "Set sMail = CreateObject(\"CDO.Message\")\n";

// Runs scripts through the host with a stand-in for sendmail that keeps what it was given.
class ScriptHostTest : public ::testing::Test {
 protected:
  // The scripts, the attachments and what fake-sendmail keeps ("arguments", "message") all land in
  // this folder, which lasts for one test.
  test::TempFolder folder_;
  HostContext context_;

  void SetUp() override {
    // fake-sendmail writes its arguments and its input into this folder, where the tests read them
    // back.
    setenv("FAKE_SENDMAIL_DIR", folder_.Path().c_str(), 1);
    // The environment is shared by the whole process, so a status left over from the failure test
    // would make every later send fail.
    unsetenv("FAKE_SENDMAIL_EXIT");
    context_.sendmailPath = FixturePath("mail/fake-sendmail");
    // These scripts never give credentials, so any request for a password marks the test as
    // failed.
    context_.readPassword = [] {
      ADD_FAILURE() << "no password is asked for";
      return std::string();
    };
    // A fixed clock keeps anything the host derives from the current time the same on every run.
    context_.now = 1772496000;
  }
  // Each call overwrites the same script file, so a loop can call Run repeatedly within one test.
  HostOutcome Run(const std::string& script) {
    const std::string path = folder_.File("$$$_MailCtrl_t.vbs");
    EXPECT_TRUE(WriteTextFile(path, script).Ok());
    return RunMailScript(path, context_);
  }
};

TEST_F(ScriptHostTest, HandsTheMessageWithItsBccHeaderToSendmail) {
  // Large enough to go out in several pieces.
  std::string large;
  // Appends multiples of 7919, each followed by CR LF ("0\r\n7919\r\n15838\r\n"...), until the
  // text reaches 300000 bytes. Its own CR LF pairs then travel inside the base64 data.
  for (int i = 0; large.size() < 300000; ++i) large += std::to_string(i * 7919) + "\r\n";
  WriteFileBytes(folder_.File("large.txt"), large);
  const HostOutcome outcome =
      Run(kCreate +
          "sMail.From = \"山田<taro@example.com>\"\n"
          "sMail.To = \"a@example.com\"\nsMail.Bcc = \"b@example.com\"\n"
          "sMail.Subject = \"件名\"\nsMail.TextBody = \"本文\" & vbCrLf & \"署名\"\n"
          "sMail.AddAttachment \"" +
          FixturePath("mail/greeting.txt") + "\"\nsMail.AddAttachment \"" + folder_.File("large.txt") +
          "\"\n"
          "sMail.Send\n");
  EXPECT_TRUE(outcome.Succeeded()) << outcome.message;
  // With -t sendmail takes the recipients from the headers, which is why the Bcc header has to
  // reach it. With -i a line holding a single dot does not end the input.
  EXPECT_EQ(ReadFileBytes(folder_.File("arguments")), "-t\n-i\n");
  const std::string message = ReadFileBytes(folder_.File("message"));
  // The CR LF to LF conversion covers the whole stream, including the headers and the base64
  // lines.
  EXPECT_EQ(message.find('\r'), std::string::npos) << "sendmail gets local line ends";
  EXPECT_NE(message.find("\nBcc: b@example.com\n"), std::string::npos);
  // A non-ASCII subject goes out as a base64 encoded word in UTF-8.
  EXPECT_NE(message.find("\nSubject: =?UTF-8?B?5Lu25ZCN?=\n"), std::string::npos);
  EXPECT_NE(message.find("filename=\"greeting.txt\""), std::string::npos);
  // Base64Lines ends its lines with CR LF, so each CR is removed to match what sendmail received.
  std::string largeLines = Base64Lines(large);
  for (std::size_t at; (at = largeLines.find('\r')) != std::string::npos;) largeLines.erase(at, 1);
  // The boundary "--" must follow the last base64 line directly. This shows that every piece of
  // the large attachment arrived, in order and with nothing left over.
  EXPECT_NE(message.find("filename=\"large.txt\"\nContent-Transfer-Encoding: base64\n\n" + largeLines + "--"),
            std::string::npos);
}

// A CR at the end of one piece is held back until the next piece shows whether an LF follows.
// Trace: "a\r\nb\r" gives "a\nb" and holds the CR. "\nc\r" gives "\nc" and holds the CR. "d\r"
// gives "\rd" because no LF followed, and holds the CR. Rest() then returns "\r".
TEST(LocalLineEnds, JoinsACrLfPairSplitBetweenPieces) {
  LocalLineEnds lineEnds;
  std::string out = lineEnds.Convert("a\r\nb\r");
  out += lineEnds.Convert("\nc\r");
  out += lineEnds.Convert("d\r");
  EXPECT_EQ(out + lineEnds.Rest(), "a\nb\nc\rd\r");
}

// A folder, a FIFO or a device named as an attachment is refused before anything goes out, at once
// and with its name: nothing waits for the FIFO's writer or reads /dev/zero.
TEST_F(ScriptHostTest, RefusesAttachmentsThatAreNoRegularFiles) {
  const std::string fifo = folder_.File("fifo");
  // Opening a FIFO for reading blocks until a writer appears, so the test would hang if the host
  // opened the attachment.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The three paths are the test folder itself, the FIFO and /dev/zero, which never ends.
  for (const std::string& path : {folder_.Path(), fifo, std::string("/dev/zero")}) {
    const HostOutcome outcome = Run(kCreate + "sMail.From = \"t@example.com\"\nsMail.To = \"a@example.com\"\n" +
                                    "sMail.AddAttachment \"" + path + "\"\nsMail.Send\n");
    // These are refused with the same code as a missing file.
    EXPECT_EQ(outcome.exitCode, ENOENT);
    EXPECT_EQ(outcome.message, "添付ファイル(" + path + ")が有りません。");
    // No "message" file means that sendmail never ran, even once, across all three iterations.
    EXPECT_FALSE(std::filesystem::exists(folder_.File("message"))) << "sendmail never ran";
  }
}

// Only sendmail's temporary failure (EX_TEMPFAIL) says that it did not take the message.
TEST_F(ScriptHostTest, ReportsSendmailFailuresWithItsFirstLine) {
  const std::string script = kCreate + "sMail.From = \"t@example.com\"\nsMail.To = \"a@example.com\"\nsMail.Send\n";
  // Status 75 is EX_TEMPFAIL and becomes EAGAIN. Status 1 becomes EIO.
  for (const auto& [status, exitCode] : {std::pair{"75", EAGAIN}, std::pair{"1", EIO}}) {
    setenv("FAKE_SENDMAIL_EXIT", status, 1);
    const HostOutcome outcome = Run(script);
    EXPECT_EQ(outcome.exitCode, exitCode) << status;
    // Among these statuses, only the EAGAIN result counts as "not accepted".
    EXPECT_EQ(ServerDidNotAccept(outcome.exitCode), exitCode == EAGAIN) << status;
    // The message carries the exit status and the first line the program printed.
    EXPECT_EQ(outcome.message,
              std::string("sendmailがエラーで終了しました(") + status + ")：fake-sendmail: warning line");
  }
  HostOutcome outcome;

  // A sendmail path that does not exist yields ENOENT, with the path in the message.
  context_.sendmailPath = folder_.File("no-sendmail");
  outcome = Run(script);
  EXPECT_EQ(outcome.exitCode, ENOENT);
  EXPECT_EQ(outcome.message, "sendmail(" + folder_.File("no-sendmail") + ")を起動出来ません。");
}

TEST_F(ScriptHostTest, SaysInOneLineWhatKeptTheMailBack) {
  const std::string from = "sMail.From = \"t@example.com\"\n";
  // The message of each case is matched as a substring, because the text before it is not fixed
  // here.
  struct Case {
    std::string script;
    int exitCode;
    std::string message;
  };
  // The " _" ends a VBScript line that continues on the next one. sendusing 1 is refused outright.
  // sendusing 2 is taken, but the server "a/b" is refused, shown with the default port 25
  // appended.
  const Case cases[] = {
      {kCreate + from + "sMail.To = \"a@example.com\"\nsMail.Bogus\n", EINVAL, "の4行目を実行出来ません。"},
      {kCreate + "sMail.From = \"\"\nsMail.To = \"a@example.com\"\nsMail.Send\n", EINVAL,
       "送信元アドレスが正しくありません："},
      {kCreate + from + "sMail.To = \"a@example.com;b c@example.com\"\nsMail.Send\n", EINVAL,
       "メールアドレスが正しくありません：b c@example.com"},
      {kCreate + from + "sMail.To = \"\"\nsMail.Send\n", EDESTADDRREQ, "送信先アドレスが有りません。"},
      {kCreate + from +
           "sMail.To = \"a@example.com\"\nsMail.AddAttachment "
           "\"/nonexistent/資料.pdf\"\nsMail.Send\n",
       ENOENT, "添付ファイル(/nonexistent/資料.pdf)が有りません。"},
      {kCreate + from +
           "sMail.To = \"a@example.com\"\n"
           "sMail.Configuration.Fields.Item _\n  "
           "(\"http://schemas.microsoft.com/cdo/configuration/sendusing\") = 1\n"
           "sMail.Configuration.Fields.Update\nsMail.Send\n",
       EINVAL, "送信方法(sendusing 1)に対応していません。"},
      {kCreate + from +
           "sMail.To = \"a@example.com\"\n"
           "sMail.Configuration.Fields.Item _\n  "
           "(\"http://schemas.microsoft.com/cdo/configuration/sendusing\") = 2\n"
           "sMail.Configuration.Fields.Item _\n  "
           "(\"http://schemas.microsoft.com/cdo/configuration/smtpserver\") = \"a/b\"\n"
           "sMail.Configuration.Fields.Update\nsMail.Send\n",
       EINVAL, "SMTPサーバーの指定が正しくありません：a/b:25"},
  };
  for (const Case& c : cases) {
    const HostOutcome outcome = Run(c.script);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.message;
    EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
    // Each failure must be reported on a single line.
    EXPECT_EQ(outcome.message.find('\n'), std::string::npos);
  }
  // A script that never calls Send succeeds.
  EXPECT_TRUE(Run(kCreate + from).Succeeded()) << "a script that does not send has nothing to fail";

  // A script file that cannot be read yields ENOENT, and the message names the file.
  const HostOutcome missing = RunMailScript(folder_.File("none.vbs"), context_);
  EXPECT_EQ(missing.exitCode, ENOENT);
  EXPECT_EQ(missing.message, "スクリプト(" + folder_.File("none.vbs") + ")を読めません。");
}

}  // namespace
}  // namespace yosmera
