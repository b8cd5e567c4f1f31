// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/settings/MailSettingsModel.h"

#include <gtest/gtest.h>

namespace yosmera {
namespace {

TEST(MailSettingsModel, SettingsRoundTrip) {
  MailSettings settings;
  settings.SenderName = "山田";
  settings.FromAddress = "yamada@example.jp";
  settings.UseSmtpServer = 1;
  settings.SmtpLogin = 1;
  settings.SmtpServer = "smtp.example.jp";
  settings.SmtpServerPort = 587;
  settings.SmtpUser = "yamada";
  // A quote inside the password passes through the form unchanged.
  settings.SmtpPass = "pa\"ss";
  settings.Signature = "山田\n電話 03";
  const MailSettingsForm form = MailFormFromSettings(settings);
  // The form holds the port as text; saving parses it back.
  EXPECT_EQ(form.port, "587");
  EXPECT_EQ(form.smtpPass, "pa\"ss");
  EXPECT_EQ(form.signature, "山田\n電話 03");

  // Saving into fresh settings shows every value comes from the form rather than from leftovers.
  MailSettings saved;
  ApplyMailForm(form, saved);
  EXPECT_EQ(saved.SenderName, settings.SenderName);
  EXPECT_EQ(saved.FromAddress, settings.FromAddress);
  EXPECT_EQ(saved.UseSmtpServer, 1);
  EXPECT_EQ(saved.SmtpLogin, 1);
  EXPECT_EQ(saved.SmtpServer, settings.SmtpServer);
  EXPECT_EQ(saved.SmtpServerPort, 587);
  EXPECT_EQ(saved.SmtpUser, settings.SmtpUser);
  EXPECT_EQ(saved.SmtpPass, settings.SmtpPass);
  EXPECT_EQ(saved.Signature, settings.Signature);
}

// The server is used for any value but 0; authentication only for 1.
TEST(MailSettingsModel, CheckBoxesFollowWhatTheProgramDoes) {
  MailSettings settings;
  // A stored 2 turns the server box on but leaves the authentication box off.
  settings.UseSmtpServer = 2;
  settings.SmtpLogin = 2;
  const MailSettingsForm form = MailFormFromSettings(settings);
  EXPECT_TRUE(form.useSmtpServer);
  EXPECT_FALSE(form.smtpLogin);
}

TEST(MailSettingsModel, SignatureLinesComeBackWithLineFeeds) {
  MailSettingsForm form = MailFormFromSettings(MailSettings{});
  // CR LF pairs, including a trailing one, are saved as bare line feeds.
  form.signature = "一行目\r\n二行目\r\n";
  MailSettings saved;
  ApplyMailForm(form, saved);
  EXPECT_EQ(saved.Signature, "一行目\n二行目\n");
}

TEST(MailSettingsModel, AccountAndPasswordKeepAtMost255Characters) {
  MailSettingsForm form = MailFormFromSettings(MailSettings{});
  // Longer account names and passwords are cut to their first 255 characters.
  form.smtpUser = std::string(300, 'u');
  form.smtpPass = std::string(300, 'p');
  MailSettings saved;
  ApplyMailForm(form, saved);
  EXPECT_EQ(saved.SmtpUser, std::string(255, 'u'));
  EXPECT_EQ(saved.SmtpPass, std::string(255, 'p'));
}

TEST(MailSettingsModel, PortMustBeAPortNumber) {
  struct Case {
    const char* text;
    bool valid;
  };
  // Accepted are surrounding spaces, a leading plus sign and values 0 to 65535. Rejected are
  // anything above 65535 (even when too long for an integer), negatives, empty text, inner spaces
  // and trailing letters.
  const Case cases[] = {{"25", true},    {" 587 ", true},  {"+465", true},        {"0", true},
                        {"65535", true}, {"65536", false}, {"-1", false},         {"", false},
                        {"2 5", false},  {"25a", false},   {"99999999999", false}};
  for (const Case& c : cases) {
    MailSettingsForm form;
    form.port = c.text;
    const auto error = ValidateMailForm(form);
    EXPECT_EQ(!error, c.valid) << c.text;
    if (error) {
      // The error names the port field, and its message contains the port's label.
      EXPECT_EQ(error->field, MailField::Port);
      EXPECT_NE(error->message.find("送信ポート番号"), std::string::npos);
    }
  }
  MailSettingsForm form;
  form.port = " +465 ";
  MailSettings saved;
  ApplyMailForm(form, saved);
  // Saving parses the padded, plus-signed text to 465.
  EXPECT_EQ(saved.SmtpServerPort, 465);
}

TEST(MailSettingsModel, WithoutTheServerNothingOfItIsEnabled) {
  struct Case {
    bool useSmtpServer, smtpLogin, server, account;
  };
  for (const Case c : {Case{false, false, false, false}, Case{false, true, false, false},
                       Case{true, false, true, false}, Case{true, true, true, true}}) {
    // The server controls follow useSmtpServer. The account controls are enabled only when the
    // server and authentication are both on.
    const SmtpControlStates states = SmtpControlsFor(c.useSmtpServer, c.smtpLogin);
    EXPECT_EQ(states.server, c.server) << c.useSmtpServer << c.smtpLogin;
    EXPECT_EQ(states.account, c.account) << c.useSmtpServer << c.smtpLogin;
  }
}

}  // namespace
}  // namespace yosmera
