// SPDX-License-Identifier: GPL-3.0-or-later
// The SMTP password in a real keyring: GNOME Keyring in a private D-Bus session that the test's
// command starts (with_keyring.sh), and the settings file where no keyring answers. The password
// saved from the mail settings dialog sends a reminder after the next start.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "SettingsDialogHarness.h"
#include "common/Cp932.h"
#include "mail/SmtpTestServer.h"
#include "mail/WaitingLauncher.h"
#include "platform/linux/IniSettingsStore.h"
#include "platform/linux/KeychainPasswordVault.h"
#include "schedule/Calendar.h"
#include "settings/PasswordScrambler.h"

namespace yosmera::test {
namespace {

constexpr const char* kService = "yosmera";

// What the keyring holds, asked of it by another program than this one.
std::string SecretToolLookup() {
  const std::string command = std::string("secret-tool lookup user SmtpPass server ") + kService;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return "(secret-tool did not start)";
  std::string secret;
  char buffer[256];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) secret.append(buffer, got);
  ::pclose(pipe);
  return secret;
}

// The keyring the program uses, counting the writes it is asked for and their answers.
class CountingVault final : public PasswordVault {
 public:
  explicit CountingVault(PasswordVault& keyring) : keyring_(keyring) {}
  VaultAnswer Read(const std::string& key, std::string& secret) override { return keyring_.Read(key, secret); }
  void Write(const std::string& key, const std::string& secret, std::function<void(VaultAnswer)> answered) override {
    ++writes;
    keyring_.Write(key, secret, [this, answered = std::move(answered)](VaultAnswer answer) {
      ++answers;
      answered(answer);
    });
  }
  int writes = 0;
  int answers = 0;

 private:
  PasswordVault& keyring_;
};

class KeyringSettingsTest : public ::testing::Test {
 protected:
  KeyringSettingsTest() {
    Ini().WriteText(kBaseSection, "TempDir", work.Path());
    Ini().WriteInt(kBaseSection, "PastDataCancel", 0);
    Ini().WriteInt(kBaseSection, "AutoStart", 0);  // asks, and the prompter answers OK
    Ini().WriteText(kMailSection, "FromAddress", "me@example.jp");
    Ini().WriteText(kMailSection, "SmtpServer", "127.0.0.1");
    Ini().WriteInt(kMailSection, "Attestation", 1);
    Ini().WriteText(kMailSection, "SmtpUser", "me");
    Ini().WriteText(kMailSection, "SmtpPass", ScramblePassword("from-file", kDefaultPasswordKey));
    Ini().WriteText(kNoticeSection, "ToAddress", "me@example.jp");
  }

  IniSettingsStore& Ini() {
    if (!store) store.emplace(IniSettingsStore::AtPath(IniPath()));
    return *store;
  }
  std::string IniPath() const { return work.File("yosmera.ini"); }
  std::string IniText() const { return ReadFileBytes(IniPath()); }

  // A start of the program on the settings file with the given vault.
  void StartProgram(PasswordVault& vault, int smtpPort) {
    Ini().WriteInt(kMailSection, "SmtpServerPort", smtpPort);
    controller.reset();
    state = std::make_unique<ControllerState>(clock, Ini(), work.Path());
    controller = std::make_unique<Controller>(ControllerServices{clock, Ini(), timers, prompter, view, launcher,
                                                                 YOSMERA_MAILSCRIPT, &vault},
                                              *state);
    controller->Initialise();
  }

  // The mail settings dialog, its password box set to `password` (kept as it is when empty), OK.
  void SavePasswordFromTheDialog(const std::string& password) {
    WhenOpen([password](QDialog& dialog) {
      if (!password.empty()) SetText(dialog, "smtpPass", password);
      PressOk(dialog);
    });
    dialogs.OpenMailSettings(*controller, nullptr);
  }

  // Notification runs, an appointment is due a minute from now, and the run loop sends it.
  void RunUntilTheReminderIsSent() {
    for (int second = 0; second < 3; ++second) Tick();
    ASSERT_TRUE(controller->IsRunning());
    ScheduleRecord record;
    record.Start = clock.Now();
    record.Start.minute += 1;
    record.Start.second = 0;
    record.StartStamp = ToMinuteStamp(state->table.Calendar(), record.Start);
    record.Subject = "キーリングの試験";
    record.Body = "本文";
    record.Methods = 1;  // at the start time
    ASSERT_TRUE(state->table.Append(record));
    for (int second = 0; second < 90; ++second) Tick();
  }

  void Tick() {
    clock.AdvanceSeconds(1);
    for (const TimerId id : timers.Elapse(1000)) controller->OnTimer(id);
  }

  // Runs the event loop until the keyring has answered every write.
  static void WaitForTheKeyring(const CountingVault& vault) {
    ASSERT_TRUE(QTest::qWaitFor([&vault] { return vault.answers == vault.writes; }, 30000));
  }

  // The log's lines that say where the password is kept.
  std::vector<std::string> PlaceLines() const {
    std::vector<std::string> lines;
    std::istringstream text(state->log.VisibleText(EventLog::kLineCount));
    for (std::string line; std::getline(text, line);) {
      if (line.find("SMTPのパスワード") != std::string::npos) lines.push_back(line.substr(15));
    }
    return lines;
  }

  bool Logged(const std::string& text) const {
    return state->log.VisibleText(EventLog::kLineCount).find(text) != std::string::npos;
  }

  TempFolder work;
  TempFolder received;
  FakeClock clock{2026, 12, 14, 8, 0, 0};
  std::optional<IniSettingsStore> store;
  FakeTimerHost timers;
  FakePrompter prompter;
  RecordingView view;
  WaitingLauncher launcher;
  FakeChoosers choosers;
  FakeStartAtLogin loginStart;
  SettingsDialogs dialogs{{prompter, choosers, loginStart}};
  std::unique_ptr<ControllerState> state;
  std::unique_ptr<Controller> controller;
};

TEST_F(KeyringSettingsTest, WithKeyringThePasswordLeavesTheSettingsFileAndSendsTheReminder) {
  SmtpTestServer server(received.Path(), {"me", "k3yring-pass", "", ""});
  KeychainPasswordVault keychain(kService);
  CountingVault vault(keychain);
  StartProgram(vault, server.Port());
  EXPECT_TRUE(Logged("SMTPのパスワードはキーリングに保管します。"));
  EXPECT_EQ(controller->CurrentSettings().mail.SmtpPass, "from-file");

  // The next save of the mail settings moves the file's password, then a new one replaces it.
  SavePasswordFromTheDialog("");
  WaitForTheKeyring(vault);
  EXPECT_EQ(SecretToolLookup(), "from-file");
  EXPECT_EQ(IniText().find("SmtpPass"), std::string::npos) << IniText();
  SavePasswordFromTheDialog("k3yring-pass");
  WaitForTheKeyring(vault);
  EXPECT_EQ(SecretToolLookup(), "k3yring-pass");
  EXPECT_EQ(IniText().find("SmtpPass"), std::string::npos) << IniText();
  EXPECT_NE(IniText().find("SmtpUser=me"), std::string::npos);

  KeychainPasswordVault nextStartsVault(kService);
  StartProgram(nextStartsVault, server.Port());
  EXPECT_EQ(controller->CurrentSettings().mail.SmtpPass, "k3yring-pass");
  RunUntilTheReminderIsSent();
  EXPECT_EQ(server.Received(1, "subject"), "[予定] 12/14 08:01-xx:xx キーリングの試験");
  EXPECT_EQ(state->log.VisibleText(EventLog::kLineCount).find("k3yring-pass"), std::string::npos);
}

// A read not answered in time leaves the password in the file; the next save hands it to the
// keyring without waiting, and once the keyring answers the file lets it go. Each place is told once.
TEST_F(KeyringSettingsTest, WithKeyringASlowStartLeavesThePasswordInTheFileUntilTheKeyringTakesIt) {
  KeychainPasswordVault impatient(kService, 0);
  CountingVault vault(impatient);
  StartProgram(vault, 25);
  EXPECT_TRUE(Logged("キーリングが応答しないため、SMTPのパスワードは設定ファイルに保管します。"));
  EXPECT_EQ(controller->CurrentSettings().mail.SmtpPass, "from-file");

  SavePasswordFromTheDialog("late");
  EXPECT_NE(IniText().find("SmtpPass="), std::string::npos) << IniText();
  WaitForTheKeyring(vault);
  EXPECT_EQ(SecretToolLookup(), "late");
  EXPECT_EQ(IniText().find("SmtpPass"), std::string::npos) << IniText();
  EXPECT_EQ(PlaceLines(),
            (std::vector<std::string>{"キーリングが応答しないため、SMTPのパスワードは設定ファイルに保管します。",
                                      "SMTPのパスワードはキーリングに保管します。"}));
}

// Settings that leave the password as it is never write to the keyring: the notice settings
// twice, the mail settings unchanged; a changed password is written once. The log names one place.
TEST_F(KeyringSettingsTest, WithKeyringOnlyAChangedPasswordIsWritten) {
  KeychainPasswordVault keychain(kService);
  CountingVault vault(keychain);
  StartProgram(vault, 25);
  SavePasswordFromTheDialog("first");
  WaitForTheKeyring(vault);
  ASSERT_EQ(vault.writes, 1);

  for (int k = 0; k < 2; ++k) {
    WhenOpen([](QDialog& dialog) { PressOk(dialog); });
    dialogs.OpenNoticeSettings(*controller, nullptr);
  }
  SavePasswordFromTheDialog("");
  EXPECT_EQ(vault.writes, 1);
  SavePasswordFromTheDialog("changed");
  WaitForTheKeyring(vault);
  EXPECT_EQ(vault.writes, 2);
  EXPECT_EQ(SecretToolLookup(), "changed");
  EXPECT_EQ(PlaceLines(), std::vector<std::string>{"SMTPのパスワードはキーリングに保管します。"});
}

TEST_F(KeyringSettingsTest, WithoutKeyringThePasswordStaysScrambledInTheFile) {
  SmtpTestServer server(received.Path(), {"me", "file-pass", "", ""});
  KeychainPasswordVault vault(kService);
  StartProgram(vault, server.Port());
  EXPECT_TRUE(Logged("キーリングが使えないため、SMTPのパスワードは設定ファイルに保管します。"));
  SavePasswordFromTheDialog("file-pass");
  const std::string scrambled = ScramblePassword("file-pass", kDefaultPasswordKey);
  EXPECT_NE(IniText().find("SmtpPass=" + scrambled), std::string::npos) << IniText();

  StartProgram(vault, server.Port());
  EXPECT_EQ(controller->CurrentSettings().mail.SmtpPass, "file-pass");
  RunUntilTheReminderIsSent();
  EXPECT_EQ(server.Received(1, "subject"), "[予定] 12/14 08:01-xx:xx キーリングの試験");
}

}  // namespace
}  // namespace yosmera::test
