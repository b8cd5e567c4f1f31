// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SmtpPasswordKeeper.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "settings/PasswordScrambler.h"
#include "support/FakeClock.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::MemorySettingsStore;

// These are the three messages the keeper logs: the password is kept in the keyring; the keyring
// cannot be used, so it is kept in the settings file; or the keyring did not respond, so it is
// kept in the settings file.
constexpr const char* kKeyringLine = "SMTPのパスワードはキーリングに保管します。";
constexpr const char* kNoKeyringLine = "キーリングが使えないため、SMTPのパスワードは設定ファイルに保管します。";
constexpr const char* kSilentKeyringLine = "キーリングが応答しないため、SMTPのパスワードは設定ファイルに保管します。";

// Read answers at once with readAnswer and hands back stored only on Done. A write waits in
// pending until Answer is called, and it sets stored only on Done. Every key asked for is recorded
// in keys, so the test can check which entry was used.
class FakeVault final : public PasswordVault {
 public:
  VaultAnswer Read(const std::string& key, std::string& secret) override {
    keys.push_back(key);
    if (readAnswer == VaultAnswer::Done) secret = stored;
    return readAnswer;
  }
  // The write waits, as a keyring asking the user does, until the test answers it.
  void Write(const std::string& key, const std::string& secret, std::function<void(VaultAnswer)> answered) override {
    keys.push_back(key);
    // The secret is captured by value, so a queued write keeps the password it was given even
    // after the caller's string changes.
    pending.push_back([this, secret, answered](VaultAnswer answer) {
      if (answer == VaultAnswer::Done) stored = secret;
      answered(answer);
    });
  }
  // Answers the oldest write still waiting.
  void Answer(VaultAnswer answer) {
    // ASSERT_FALSE in a void function only returns early. Answering when no write is waiting is a
    // mistake in the test itself.
    ASSERT_FALSE(pending.empty());
    // The callback is copied and removed before it runs, so a callback that queues a new write
    // cannot invalidate the function being run.
    const auto answered = pending.front();
    pending.erase(pending.begin());
    answered(answer);
  }

  VaultAnswer readAnswer = VaultAnswer::Done;
  std::string stored;
  std::vector<std::string> keys;
  std::vector<std::function<void(VaultAnswer)>> pending;
};

class SmtpPasswordKeeperTest : public ::testing::Test {
 protected:
  // The store starts with "from-file" scrambled under the default key. Because settings are loaded
  // from it here, every test begins with SmtpPass equal to "from-file" before any keeper touches
  // it.
  SmtpPasswordKeeperTest() {
    store.WriteText(kMailSection, "SmtpPass", ScramblePassword("from-file", kDefaultPasswordKey));
    LoadSettings(store, work.Path(), settings);
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream text(log.VisibleText(EventLog::kLineCount));
    // The first 15 characters of each visible line are cut off, so only the message text is
    // compared.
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

// A Done read replaces the file's password with the keyring's. NotFound keeps the file's password
// but still names the keyring as its place. Unavailable and TimedOut keep the file's password,
// each with its own line.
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
    // Working on a copy lets every case start again from "from-file".
    MailSettings mail = settings.mail;
    SmtpPasswordKeeper(&vault, runLog).Load(mail);
    EXPECT_EQ(mail.SmtpPass, c.password) << c.line;
    EXPECT_EQ(runLog.LatestLogLine().substr(15), c.line);
    // A NextLine of 1 in the fresh log means Load wrote exactly one line.
    EXPECT_EQ(runLog.NextLine(), 1);
  }
  // The keyring entry is looked up under the key "SmtpPass".
  EXPECT_EQ(vault.keys.front(), "SmtpPass");
}

// The store keeps the password until the keyring has taken it, then lets it go.
TEST_F(SmtpPasswordKeeperTest, NextSaveMovesAPasswordOfTheFileIntoTheKeyringOnceItAnswers) {
  // NotFound means the keyring holds nothing yet, so Load keeps the file's password.
  vault.readAnswer = VaultAnswer::NotFound;
  SmtpPasswordKeeper keeper(&vault, log);
  keeper.Load(settings.mail);
  EXPECT_EQ(settings.mail.SmtpPass, "from-file");
  std::vector<PasswordPlace> moves;
  // moved is called when a queued write settles, with the password's new place. Saving with that
  // place lets the store drop the password once it lives elsewhere.
  const auto moved = [&](PasswordPlace place) {
    moves.push_back(place);
    EXPECT_TRUE(SavePassword(store, settings.mail, place));
  };
  // The keyring has not answered yet, so Store reports Store, and the settings save keeps the
  // scrambled password in the file.
  ASSERT_EQ(keeper.Store(settings.mail, moved), PasswordPlace::Store);
  EXPECT_TRUE(SaveSettings(store, SettingsSections{.mail = true}, settings, PasswordPlace::Store));
  EXPECT_TRUE(store.Has(kMailSection, "SmtpPass"));
  // A Done answer stores the password in the keyring and calls moved once with Elsewhere.
  // SavePassword then removes the key from the store.
  vault.Answer(VaultAnswer::Done);
  EXPECT_EQ(vault.stored, "from-file");
  EXPECT_EQ(moves, std::vector<PasswordPlace>{PasswordPlace::Elsewhere});
  EXPECT_FALSE(store.Has(kMailSection, "SmtpPass"));
  EXPECT_EQ(Lines(), std::vector<std::string>{kKeyringLine});  // told once

  // The reloaded store no longer holds a password, so the value can only come from the keyring.
  Settings reloaded;
  LoadSettings(store, work.Path(), reloaded);
  vault.readAnswer = VaultAnswer::Done;
  SmtpPasswordKeeper(&vault, log).Load(reloaded.mail);
  EXPECT_EQ(reloaded.mail.SmtpPass, "from-file");
}

// Saves that leave the password as the keyring holds it do not touch the keyring; a changed one
// is written once.
TEST_F(SmtpPasswordKeeperTest, OnlyAChangedPasswordIsWritten) {
  // Load reads "kept" from the keyring. Storing that same password queues no write and never calls
  // moved.
  SmtpPasswordKeeper keeper(&vault, log);
  vault.stored = "kept";
  keeper.Load(settings.mail);
  const auto moved = [](PasswordPlace) { ADD_FAILURE() << "the password stays in the keyring"; };
  EXPECT_EQ(keeper.Store(settings.mail, moved), PasswordPlace::Elsewhere);
  EXPECT_EQ(keeper.Store(settings.mail, moved), PasswordPlace::Elsewhere);
  EXPECT_TRUE(vault.pending.empty());
  settings.mail.SmtpPass = "new";
  // A changed password queues exactly one write, and Store reports Elsewhere before any answer
  // arrives.
  EXPECT_EQ(keeper.Store(settings.mail, moved), PasswordPlace::Elsewhere);
  vault.Answer(VaultAnswer::Done);
  // Once "new" has been answered Done, storing it again queues nothing.
  EXPECT_EQ(keeper.Store(settings.mail, moved), PasswordPlace::Elsewhere);
  EXPECT_TRUE(vault.pending.empty());
  EXPECT_EQ(vault.stored, "new");
  EXPECT_EQ(Lines(), std::vector<std::string>{kKeyringLine});
}

// A keyring that refuses the new password: it goes into the store, and the log says so once.
TEST_F(SmtpPasswordKeeperTest, AKeyringThatRefusesLeavesThePasswordScrambledInTheFile) {
  // readAnswer is Done and stored is empty here, so Load takes the keyring's empty value. The
  // password is then changed.
  SmtpPasswordKeeper keeper(&vault, log);
  keeper.Load(settings.mail);
  settings.mail.SmtpPass = "changed";
  const auto moved = [&](PasswordPlace place) { EXPECT_TRUE(SavePassword(store, settings.mail, place)); };
  ASSERT_EQ(keeper.Store(settings.mail, moved), PasswordPlace::Elsewhere);
  // A refused write calls moved with Store, so the scrambled "changed" is written into the store.
  vault.Answer(VaultAnswer::Unavailable);
  EXPECT_EQ(store.Get(kMailSection, "SmtpPass"),
            MemorySettingsStore::Value(ScramblePassword("changed", kDefaultPasswordKey)));
  // The next save tries the keyring again; its refusal is not told twice.
  ASSERT_EQ(keeper.Store(settings.mail, moved), PasswordPlace::Store);
  vault.Answer(VaultAnswer::Unavailable);
  // The second refusal adds no line, so the refusal is logged only once.
  EXPECT_EQ(Lines(), (std::vector<std::string>{kKeyringLine, kNoKeyringLine}));
}

// Only the latest write's answer counts, and none reaches a keeper that is gone.
TEST_F(SmtpPasswordKeeperTest, OnlyTheLatestAnswerCounts) {
  // Three writes are queued, and each newer password supersedes the older writes. The keeper is
  // destroyed while writes are still waiting, and the later answers reach no callback, so moves
  // stays empty.
  std::vector<PasswordPlace> moves;
  {
    SmtpPasswordKeeper keeper(&vault, log);
    vault.readAnswer = VaultAnswer::NotFound;
    keeper.Load(settings.mail);
    settings.mail.SmtpPass = "first";
    keeper.Store(settings.mail, [&](PasswordPlace place) { moves.push_back(place); });
    settings.mail.SmtpPass = "second";
    keeper.Store(settings.mail, [&](PasswordPlace place) { moves.push_back(place); });
    vault.Answer(VaultAnswer::Unavailable);  // the first write's: outdated
    EXPECT_TRUE(moves.empty());
    settings.mail.SmtpPass = "third";
    keeper.Store(settings.mail, [&](PasswordPlace place) { moves.push_back(place); });
  }
  vault.Answer(VaultAnswer::Done);
  vault.Answer(VaultAnswer::Done);
  EXPECT_TRUE(moves.empty());
}

// With a null vault, Load keeps the file's password and Store reports Store without calling moved.
// Nothing is logged.
TEST_F(SmtpPasswordKeeperTest, WithoutAVaultThePasswordStaysInTheFileSilently) {
  SmtpPasswordKeeper keeper(nullptr, log);
  keeper.Load(settings.mail);
  EXPECT_EQ(settings.mail.SmtpPass, "from-file");
  EXPECT_EQ(keeper.Store(settings.mail, [](PasswordPlace) { ADD_FAILURE(); }), PasswordPlace::Store);
  EXPECT_EQ(log.NextLine(), 0);
}

}  // namespace
}  // namespace yosmera
