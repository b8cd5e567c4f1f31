// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SmtpPasswordKeeper.h"

#include <gtest/gtest.h>

#include <sstream>

#include "settings/PasswordScrambler.h"
#include "support/FakeClock.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::MemorySettingsStore;

constexpr const char* kKeyringLine = "SMTPのパスワードはキーリングに保管します。";
constexpr const char* kNoKeyringLine = "キーリングが使えないため、SMTPのパスワードは設定ファイルに保管します。";
constexpr const char* kSilentKeyringLine = "キーリングが応答しないため、SMTPのパスワードは設定ファイルに保管します。";

class FakeVault final : public PasswordVault {
 public:
  VaultAnswer Read(const std::string& key, std::string& secret) override {
    keys.push_back(key);
    if (readAnswer == VaultAnswer::Done) secret = stored;
    return readAnswer;
  }
  VaultAnswer Write(const std::string& key, const std::string& secret) override {
    keys.push_back(key);
    if (writeAnswer == VaultAnswer::Done) stored = secret;
    return writeAnswer;
  }

  VaultAnswer readAnswer = VaultAnswer::Done;
  VaultAnswer writeAnswer = VaultAnswer::Done;
  std::string stored;
  std::vector<std::string> keys;
};

class SmtpPasswordKeeperTest : public ::testing::Test {
 protected:
  SmtpPasswordKeeperTest() {
    store.WriteText(kMailSection, "SmtpPass", ScramblePassword("from-file", kDefaultPasswordKey));
    LoadSettings(store, work.Path(), settings);
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream text(log.VisibleText(EventLog::kLineCount));
    for (std::string line; std::getline(text, line);) lines.push_back(line.substr(15));
    return lines;
  }

  test::TempFolder work;
  test::FakeClock clock{2026, 12, 14, 8, 0, 0};
  EventLog log{clock};
  MemorySettingsStore store;
  FakeVault vault;
  Settings settings;
};

TEST_F(SmtpPasswordKeeperTest, LoadTakesTheKeyringsPasswordAndSaysWhereItIsKept) {
  struct Case {
    VaultAnswer answer;
    const char* password;
    const char* line;
  };
  for (const Case c :
       {Case{VaultAnswer::Done, "from-keyring", kKeyringLine}, Case{VaultAnswer::NotFound, "from-file", kKeyringLine},
        Case{VaultAnswer::Unavailable, "from-file", kNoKeyringLine},
        Case{VaultAnswer::TimedOut, "from-file", kSilentKeyringLine}}) {
    EventLog runLog(clock);
    vault.stored = "from-keyring";
    vault.readAnswer = c.answer;
    MailSettings mail = settings.mail;
    SmtpPasswordKeeper(&vault, runLog).Load(mail);
    EXPECT_EQ(mail.SmtpPass, c.password) << c.line;
    EXPECT_EQ(runLog.LatestLogLine().substr(15), c.line);
    EXPECT_EQ(runLog.NextLine(), 1);
  }
  EXPECT_EQ(vault.keys.front(), "SmtpPass");
}

TEST_F(SmtpPasswordKeeperTest, NextSaveMovesAPasswordOfTheFileIntoTheKeyring) {
  vault.readAnswer = VaultAnswer::NotFound;
  SmtpPasswordKeeper keeper(&vault, log);
  keeper.Load(settings.mail);
  EXPECT_EQ(settings.mail.SmtpPass, "from-file");
  ASSERT_EQ(keeper.Store(settings.mail), PasswordPlace::Elsewhere);
  EXPECT_TRUE(SaveSettings(store, SettingsSections{.mail = true}, settings, PasswordPlace::Elsewhere));
  EXPECT_EQ(vault.stored, "from-file");
  EXPECT_FALSE(store.Has(kMailSection, "SmtpPass"));
  EXPECT_EQ(Lines(), std::vector<std::string>{kKeyringLine});  // told once

  Settings reloaded;
  LoadSettings(store, work.Path(), reloaded);
  vault.readAnswer = VaultAnswer::Done;
  SmtpPasswordKeeper(&vault, log).Load(reloaded.mail);
  EXPECT_EQ(reloaded.mail.SmtpPass, "from-file");
}

TEST_F(SmtpPasswordKeeperTest, KeyringThatStopsAnsweringLeavesThePasswordScrambledInTheFile) {
  SmtpPasswordKeeper keeper(&vault, log);
  keeper.Load(settings.mail);
  settings.mail.SmtpPass = "changed";
  vault.writeAnswer = VaultAnswer::TimedOut;
  ASSERT_EQ(keeper.Store(settings.mail), PasswordPlace::Store);
  EXPECT_TRUE(SaveSettings(store, SettingsSections{.mail = true}, settings, PasswordPlace::Store));
  EXPECT_EQ(store.Get(kMailSection, "SmtpPass"),
            MemorySettingsStore::Value(ScramblePassword("changed", kDefaultPasswordKey)));
  vault.writeAnswer = VaultAnswer::Unavailable;
  keeper.Store(settings.mail);
  // The place changed once, so the log says so once more, and not again for the same place.
  EXPECT_EQ(Lines(), (std::vector<std::string>{kKeyringLine, kSilentKeyringLine}));
}

TEST_F(SmtpPasswordKeeperTest, WithoutAVaultThePasswordStaysInTheFileSilently) {
  SmtpPasswordKeeper keeper(nullptr, log);
  keeper.Load(settings.mail);
  EXPECT_EQ(settings.mail.SmtpPass, "from-file");
  EXPECT_EQ(keeper.Store(settings.mail), PasswordPlace::Store);
  EXPECT_EQ(log.NextLine(), 0);
}

}  // namespace
}  // namespace yosmera
