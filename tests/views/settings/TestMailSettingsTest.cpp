// SPDX-License-Identifier: GPL-3.0-or-later
// The test mail goes out with the mail settings dialog's controls as they stand.
#include <gtest/gtest.h>

#include "views/settings/TestMail.h"

namespace yosmera {
namespace {

TEST(TestMailSettings, TakeTheFormWithinItsCapacitiesAndTheSavedSignature) {
  MailSettings saved;
  saved.Name = "保存済み";
  saved.SmtpServerPort = 25;
  saved.Signature = std::string(4000, 's');
  saved.PasswordKey = "key";
  MailSettingsForm form;
  form.name = std::string(1100, 'n');
  form.fromAddress = "yamada@example.jp";
  form.useSmtpServer = true;
  form.smtpServer = "smtp.example.jp";
  form.port = " 587 (submission)";  // the test runs before the box is checked
  form.attestation = true;
  form.smtpUser = std::string(300, 'u');
  form.smtpPass = "pa\"ss";
  form.signature = "まだ保存されていない署名";

  const MailSettings mail = TestMailSettings(form, saved);
  EXPECT_EQ(mail.Name, std::string(1023, 'n'));
  EXPECT_EQ(mail.FromAddress, "yamada@example.jp");
  EXPECT_EQ(mail.UseSmtpServer, 1);
  EXPECT_EQ(mail.Attestation, 1);
  EXPECT_EQ(mail.SmtpServer, "smtp.example.jp");
  EXPECT_EQ(mail.SmtpServerPort, 587);
  EXPECT_EQ(mail.SmtpUser, std::string(255, 'u'));
  EXPECT_EQ(mail.SmtpPass, "pa\"ss");
  EXPECT_EQ(mail.Signature, std::string(3079, 's'));
  EXPECT_EQ(mail.PasswordKey, "key");

  form.port = "none";
  EXPECT_EQ(TestMailSettings(form, saved).SmtpServerPort, 0);
}

}  // namespace
}  // namespace yosmera
