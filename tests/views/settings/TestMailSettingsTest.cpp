// SPDX-License-Identifier: GPL-3.0-or-later
// The test mail goes out with the mail settings dialog's controls as they stand.
#include <gtest/gtest.h>

#include <cerrno>

#include "views/settings/TestMail.h"

namespace yosmera {
namespace {

TEST(TestMailSettings, TakeTheFormWithinItsCapacitiesAndTheSavedSignature) {
  MailSettings saved;
  saved.SenderName = "保存済み";
  saved.SmtpServerPort = 25;
  saved.Signature = std::string(4000, 's');
  saved.PasswordKey = "key";
  MailSettingsForm form;
  form.senderName = std::string(1100, 'n');
  form.fromAddress = "yamada@example.jp";
  form.useSmtpServer = true;
  form.smtpServer = "smtp.example.jp";
  form.port = " 587 (submission)";  // the test runs before the box is checked
  form.smtpLogin = true;
  form.smtpUser = std::string(300, 'u');
  form.smtpPass = "pa\"ss";
  form.signature = "まだ保存されていない署名";

  const MailSettings mail = TestMailSettings(form, saved);
  EXPECT_EQ(mail.SenderName, std::string(1023, 'n'));
  EXPECT_EQ(mail.FromAddress, "yamada@example.jp");
  EXPECT_EQ(mail.UseSmtpServer, 1);
  EXPECT_EQ(mail.SmtpLogin, 1);
  EXPECT_EQ(mail.SmtpServer, "smtp.example.jp");
  EXPECT_EQ(mail.SmtpServerPort, 587);
  EXPECT_EQ(mail.SmtpUser, std::string(255, 'u'));
  EXPECT_EQ(mail.SmtpPass, "pa\"ss");
  EXPECT_EQ(mail.Signature, std::string(3079, 's'));
  EXPECT_EQ(mail.PasswordKey, "key");

  form.port = "none";
  EXPECT_EQ(TestMailSettings(form, saved).SmtpServerPort, 0);
}

// The box after a test: the channel's one-line reason, then how to mend it where the user can.
TEST(TestMailOutcome, TheReasonThenTheRemedy) {
  struct Case {
    MailResult result;
    std::string box;
  };
  const Case cases[] = {
      {{MailOutcome::Sent, {}, 0}, kTestMailFinished},
      {{MailOutcome::NotTaken, "SMTPサーバーに接続を拒否されました：Couldn't connect to server", ECONNREFUSED},
       "SMTPサーバーに接続を拒否されました：Couldn't connect to server\n\nサーバー名とポート番号を確認して下さい。"},
      {{MailOutcome::Failed, "SMTPサーバーで認証出来ませんでした：535 5.7.8 no", EACCES},
       "SMTPサーバーで認証出来ませんでした：535 5.7.8 no\n\nアカウント名とパスワードを確認して下さい。"},
      {{MailOutcome::Failed, "添付ファイル(a.txt)が有りません。", ENOENT}, "添付ファイル(a.txt)が有りません。"},
      // A server that never answers: the channel gave up on the host, whatever its code would be.
      {{MailOutcome::TimedOut, "メール送信プログラムが60秒以内に終わらないため終了させました。", std::nullopt},
       "メール送信プログラムが60秒以内に終わらないため終了させました。"},
      {{MailOutcome::CouldNotStart, "/usr/libexec/yosmera/yosmera-mailscript: 起動できません", std::nullopt},
       "/usr/libexec/yosmera/yosmera-mailscript: 起動できません"},
  };
  for (const Case& c : cases) EXPECT_EQ(TestMailOutcomeText(c.result), c.box) << c.result.reason;
}

}  // namespace
}  // namespace yosmera
