// SPDX-License-Identifier: GPL-3.0-or-later
// The mail settings dialog through its launcher: the password box, the enable rules, the port
// check, OK with the signature file, and Cancel that leaves the signature file alone.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>

#include "SettingsDialogHarness.h"
#include "common/TextFile.h"
#include "settings/PasswordScrambler.h"

namespace yosmera::test {
namespace {

// Every test starts from these stored values: a sender, authentication on, a user and a password
// kept only in scrambled form, so reading "s3cret" back in the dialog shows that loading
// unscrambles it.
class MailSettingsDialogTest : public SettingsDialogHarness {
 protected:
  MailSettingsDialogTest() {
    store.WriteText(kMailSection, "FromAddress", "me@example.jp");
    store.WriteInt(kMailSection, "Attestation", 1);
    store.WriteText(kMailSection, "SmtpUser", "me");
    store.WriteText(kMailSection, "SmtpPass", ScramblePassword("s3cret", kDefaultPasswordKey));
  }
  // Each test registers its WhenOpen action before calling this, and every action ends by pressing
  // OK or Cancel or by taking another way out.
  void Open() { dialogs.OpenMailSettings(*controller, nullptr); }
  // The Cancel and OK tests compare this file's bytes, and its write time, with what they expect.
  std::string SignatureFile() const { return work.File(kSignatureFileName); }
};

// The server's controls are enabled with the server box; the account's only with both boxes.
void ExpectEnabled(QDialog& dialog, bool server, bool account) {
  // The server's controls follow the server flag alone; the account's controls follow the combined
  // flag.
  for (const char* name : {"smtpServer", "port", "attestation"}) {
    EXPECT_EQ(Child<QWidget>(dialog, name)->isEnabled(), server) << name;
  }
  for (const char* name : {"smtpUser", "smtpPass"}) {
    EXPECT_EQ(Child<QWidget>(dialog, name)->isEnabled(), account) << name;
  }
}

TEST_F(MailSettingsDialogTest, PasswordIsHidden) {
  Start();
  WhenOpen([](QDialog& dialog) {
    QLineEdit* password = Edit(dialog, "smtpPass");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->text(), "s3cret");
    // displayText shows only mask characters, so the password is not found in it (-1) even though
    // text() still returns it.
    EXPECT_EQ(password->displayText().indexOf(QStringLiteral("s3cret")), -1);
    PressCancel(dialog);
  });
  Open();
}

TEST_F(MailSettingsDialogTest, WithoutTheServerNothingOfItCanBeEditedWhateverTheAuthentication) {
  Start();
  struct Case {
    int useSmtpServer, attestation;
    bool server, account;
  };
  // The account controls are enabled only for {1,1}. In {0,1}, authentication is on, but the
  // cleared server box still disables everything.
  for (const Case c :
       {Case{1, 1, true, true}, Case{1, 0, true, false}, Case{0, 1, false, false}, Case{0, 0, false, false}}) {
    Settings edited = controller->CurrentSettings();
    edited.mail.UseSmtpServer = c.useSmtpServer;
    edited.mail.Attestation = c.attestation;
    // Each case is saved through the controller, so the dialog reads it as it would after a real
    // save. ASSERT stops the loop if saving fails.
    ASSERT_TRUE(controller->SaveSettings(SettingsSections{.mail = true}, edited));
    WhenOpen([c](QDialog& dialog) {
      // On a failure the trace prints both digits, e.g. "01", naming the case.
      SCOPED_TRACE(testing::Message() << c.useSmtpServer << c.attestation);
      ExpectEnabled(dialog, c.server, c.account);
      PressCancel(dialog);
    });
    Open();
  }
  // The rule runs again on each click of either box.
  WhenOpen([](QDialog& dialog) {
    auto* server = Child<QCheckBox>(dialog, "useSmtpServer");
    auto* attestation = Child<QCheckBox>(dialog, "attestation");
    server->click();
    ExpectEnabled(dialog, true, false);
    attestation->click();
    ExpectEnabled(dialog, true, true);
    server->click();
    ExpectEnabled(dialog, false, false);
    server->click();
    ExpectEnabled(dialog, true, true);
    PressCancel(dialog);
  });
  Open();
}

TEST_F(MailSettingsDialogTest, OkSavesTheMailSectionAndTheSignatureFile) {
  Start();
  // Clearing the store after Start keeps the loaded settings but empties the store, so the Has
  // checks below show which sections OK writes.
  store.Clear();
  WhenOpen([](QDialog& dialog) {
    SetText(dialog, "smtpServer", "smtp.example.jp");
    SetText(dialog, "port", "587");
    SetText(dialog, "smtpPass", "n3w");
    auto* signature = Child<QPlainTextEdit>(dialog, "signature");
    signature->setPlainText(QStringLiteral("山田 太郎\n内線 123"));
    PressOk(dialog);
  });
  Open();
  const MailSettings& mail = controller->CurrentSettings().mail;
  EXPECT_EQ(mail.SmtpServer, "smtp.example.jp");
  EXPECT_EQ(mail.SmtpServerPort, 587);
  EXPECT_EQ(mail.SmtpPass, "n3w");
  EXPECT_EQ(mail.Signature, "山田 太郎\n内線 123");
  // The port is stored as an integer, while the password is stored scrambled and held in plain
  // form only in CurrentSettings.
  EXPECT_EQ(store.Get(kMailSection, "SmtpServerPort"), MemorySettingsStore::Value(587));
  EXPECT_EQ(store.Get(kMailSection, "SmtpPass"),
            MemorySettingsStore::Value(ScramblePassword("n3w", kDefaultPasswordKey)));
  // OK writes the notice section along with the mail section, but base's TempDir is not written.
  EXPECT_TRUE(store.Has(kNoticeSection, "DayScheduleTime"));
  EXPECT_FALSE(store.Has(kBaseSection, "TempDir"));
  EXPECT_EQ(ReadFileBytes(SignatureFile()), EncodeTextForDisk("山田 太郎\n内線 123"));
  EXPECT_TRUE(Logged("通信設定完了"));
  // Every log line is searched for the new password.
  for (const std::string& line : Log()) EXPECT_EQ(line.find("n3w"), std::string::npos) << line;
}

TEST_F(MailSettingsDialogTest, CancelAfterEditingTheSignatureLeavesItsFileUntouched) {
  // The file is written before Start, so the controller loads it as the current signature.
  WriteFileBytes(SignatureFile(), EncodeTextForDisk("元の署名\n"));
  Start();
  const auto written = std::filesystem::last_write_time(SignatureFile());
  // The same three ways out are used as in the notice test, one per opening.
  for (int way = 0; way < 3; ++way) {
    WhenOpen([way](QDialog& dialog) {
      auto* signature = Child<QPlainTextEdit>(dialog, "signature");
      // Each reopening still shows the original text, so the typed edits of the round before were
      // thrown away.
      EXPECT_EQ(signature->toPlainText(), "元の署名\n");
      QTest::keyClick(signature, Qt::Key_Return);
      QTest::keyClicks(signature, QStringLiteral("more"));
      Dismiss(dialog, way);
    });
    Open();
  }
  EXPECT_EQ(ReadFileBytes(SignatureFile()), EncodeTextForDisk("元の署名\n"));
  EXPECT_EQ(std::filesystem::last_write_time(SignatureFile()), written);
  EXPECT_EQ(controller->CurrentSettings().mail.Signature, "元の署名\n");
  EXPECT_FALSE(Logged("通信設定完了"));
}

TEST_F(MailSettingsDialogTest, PortThatIsNoPortKeepsTheDialogOpenWithTheFocusOnIt) {
  Start();
  // The count is taken after Start, so any write caused by the refused OK is caught.
  const int writes = store.WriteCount();
  WhenOpen([this, writes](QDialog& dialog) {
    SetText(dialog, "port", "25x");
    PressOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompter.messages,
              std::vector<std::string>{"送信ポート番号には 0 から 65535 までの整数を入力してください。"});
    // A failed check leaves focus on the offending box.
    EXPECT_EQ(dialog.focusWidget(), Edit(dialog, "port"));
    EXPECT_EQ(store.WriteCount(), writes);
    EXPECT_FALSE(Logged("通信設定完了"));
    // With a valid port, the second OK closes the dialog and 2525 is saved.
    SetText(dialog, "port", "2525");
    PressOk(dialog);
  });
  Open();
  EXPECT_EQ(controller->CurrentSettings().mail.SmtpServerPort, 2525);
}

TEST_F(MailSettingsDialogTest, SaveTheStoreRefusesIsShown) {
  store.WriteText(kBaseSection, "TempDir", work.File("gone"));  // the signature file cannot be written
  Start();
  WhenOpen([](QDialog& dialog) { PressOk(dialog); });
  Open();
  // The failure gives exactly one message and its own log line.
  EXPECT_EQ(prompter.messages.size(), 1u);
  EXPECT_NE(prompter.messages.front().find("設定を保存出来ませんでした。"), std::string::npos);
  EXPECT_TRUE(Logged("設定の保存に失敗しました。"));
}

}  // namespace
}  // namespace yosmera::test
