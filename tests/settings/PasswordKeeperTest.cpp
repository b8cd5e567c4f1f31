// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PasswordKeeper.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "settings/PasswordScrambler.h"
#include "support/FakeClock.h"
#include "support/FakeVault.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FakeVault;
using test::MemorySettingsStore;

// These are the expected log texts. Each log line is compared after substr(15) drops its first 15
// characters.
constexpr const char* kKeyringLine = "SMTPのパスワードはキーリングに保管します。";
constexpr const char* kNoKeyringLine = "キーリングが使えないため、SMTPのパスワードは設定ファイルに保管します。";
constexpr const char* kSilentKeyringLine = "キーリングが応答しないため、SMTPのパスワードは設定ファイルに保管します。";

class PasswordKeeperTest : public ::testing::Test {
 protected:
  // Every test starts from a scrambled "from-file" password written to the store and loaded into
  // settings, so a password read from the file is always the fallback.
  PasswordKeeperTest() {
    store.WriteText(kMailSection, "SmtpPass", ScramblePassword("from-file", kDefaultPasswordKey));
    LoadSettings(store, work.Path(), settings);
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    // substr(15) throws std::out_of_range if a visible line is shorter than 15 characters.
    std::istringstream text(log.VisibleText(EventLog::kLineCount));
    for (std::string line; std::getline(text, line);) lines.push_back(line.substr(15));
    return lines;
  }

  // clock is declared before log, which is constructed from it. settings is loaded in the
  // constructor body, after all members exist.
  test::TempFolder work;
  test::FakeClock clock{2026, 12, 14, 8, 0, 0};
  EventLog log{clock};
  MemorySettingsStore store;
  FakeVault vault;
  Settings settings;
};

TEST_F(PasswordKeeperTest, LoadTakesTheKeyringsPasswordAndSaysWhereItIsKept) {
  struct Case {
    VaultAnswer answer;
    const char* password;
    const char* line;
  };
  // Done yields the keyring's value. NotFound falls back to the file but still reports the keyring
  // as the place. Unavailable and TimedOut keep the file's value, each logging a different line.
  for (const Case c :
       {Case{VaultAnswer::Done, "from-keyring", kKeyringLine}, Case{VaultAnswer::NotFound, "from-file", kKeyringLine},
        Case{VaultAnswer::Unavailable, "from-file", kNoKeyringLine},
        Case{VaultAnswer::TimedOut, "from-file", kSilentKeyringLine}}) {
    // A new log for each case makes NextLine() equal to 1, proving each Load writes exactly one
    // line.
    EventLog runLog(clock);
    vault.entries["SmtpPass"] = "from-keyring";
    vault.readAnswer = c.answer;
    // Each case works on a copy of the settings, so it starts from "from-file" again.
    MailSettings mail = settings.mail;
    PasswordKeeper(&vault, runLog, kSmtpPassword).Load(mail.SmtpPass);
    EXPECT_EQ(mail.SmtpPass, c.password) << c.line;
    EXPECT_EQ(runLog.LatestLogLine().substr(15), c.line);
    EXPECT_EQ(runLog.NextLine(), 1);
  }
  // The first key the keeper asked the vault for is the entry name SmtpPass.
  EXPECT_EQ(vault.keys.front(), "SmtpPass");
}

// The store keeps the password until the keyring has taken it, then lets it go.
TEST_F(PasswordKeeperTest, NextSaveMovesAPasswordOfTheFileIntoTheKeyringOnceItAnswers) {
  vault.readAnswer = VaultAnswer::NotFound;
  PasswordKeeper keeper(&vault, log, kSmtpPassword);
  keeper.Load(settings.mail.SmtpPass);
  EXPECT_EQ(settings.mail.SmtpPass, "from-file");
  std::vector<PasswordPlace> moves;
  const auto moved = [&](PasswordPlace place) {
    moves.push_back(place);
    EXPECT_TRUE(SavePassword(store, settings, SettingsPassword::Smtp, place));
  };
  // While the keyring write is still pending, Store reports Store, so this save must still put the
  // password in the file. The callback has not run yet.
  ASSERT_EQ(keeper.Store(settings.mail.SmtpPass, moved), PasswordPlace::Store);
  // Saving with place Store writes the scrambled password, so the store holds it until the keyring
  // answers.
  EXPECT_TRUE(SaveSettings(store, SettingsSections{.mail = true}, settings, {.smtp = PasswordPlace::Store}));
  EXPECT_TRUE(store.Has(kMailSection, "SmtpPass"));
  // The answer completes the pending write. The keeper then calls moved once with Elsewhere, and
  // that call's SavePassword removes the entry from the store.
  ASSERT_TRUE(vault.Answer(VaultAnswer::Done));
  EXPECT_EQ(vault.entries.at("SmtpPass"), "from-file");
  EXPECT_EQ(moves, std::vector<PasswordPlace>{PasswordPlace::Elsewhere});
  EXPECT_FALSE(store.Has(kMailSection, "SmtpPass"));
  EXPECT_EQ(Lines(), std::vector<std::string>{kKeyringLine});  // told once

  // The store no longer has SmtpPass, so the reloaded value can only come from the keyring's
  // answer.
  Settings reloaded;
  LoadSettings(store, work.Path(), reloaded);
  vault.readAnswer = VaultAnswer::Done;
  PasswordKeeper(&vault, log, kSmtpPassword).Load(reloaded.mail.SmtpPass);
  EXPECT_EQ(reloaded.mail.SmtpPass, "from-file");
}

// Saves that leave the password as the keyring holds it do not touch the keyring; a changed one
// is written once.
TEST_F(PasswordKeeperTest, OnlyAChangedPasswordIsWritten) {
  PasswordKeeper keeper(&vault, log, kSmtpPassword);
  vault.entries["SmtpPass"] = "kept";
  keeper.Load(settings.mail.SmtpPass);
  const auto moved = [](PasswordPlace) { ADD_FAILURE() << "the password stays in the keyring"; };
  // A value equal to what the keyring holds queues no write, as the empty pending list shows.
  EXPECT_EQ(keeper.Store(settings.mail.SmtpPass, moved), PasswordPlace::Elsewhere);
  EXPECT_EQ(keeper.Store(settings.mail.SmtpPass, moved), PasswordPlace::Elsewhere);
  EXPECT_TRUE(vault.pending.empty());
  settings.mail.SmtpPass = "new";
  // A changed value queues one write. Once it is answered, storing the same value again queues
  // nothing.
  EXPECT_EQ(keeper.Store(settings.mail.SmtpPass, moved), PasswordPlace::Elsewhere);
  ASSERT_TRUE(vault.Answer(VaultAnswer::Done));
  EXPECT_EQ(keeper.Store(settings.mail.SmtpPass, moved), PasswordPlace::Elsewhere);
  EXPECT_TRUE(vault.pending.empty());
  EXPECT_EQ(vault.entries.at("SmtpPass"), "new");
  EXPECT_EQ(Lines(), std::vector<std::string>{kKeyringLine});
}

// A keyring that refuses the new password: it goes into the store, and the log says so once.
TEST_F(PasswordKeeperTest, AKeyringThatRefusesLeavesThePasswordScrambledInTheFile) {
  vault.entries["SmtpPass"] = "in-keyring";
  PasswordKeeper keeper(&vault, log, kSmtpPassword);
  keeper.Load(settings.mail.SmtpPass);
  settings.mail.SmtpPass = "changed";
  const auto moved = [&](PasswordPlace place) {
    EXPECT_TRUE(SavePassword(store, settings, SettingsPassword::Smtp, place));
  };
  // The write is pending, so the keeper reports Elsewhere. The Unavailable answer then calls moved
  // with Store, and that SavePassword writes the scrambled value.
  ASSERT_EQ(keeper.Store(settings.mail.SmtpPass, moved), PasswordPlace::Elsewhere);
  ASSERT_TRUE(vault.Answer(VaultAnswer::Unavailable));
  // The value matches the form the constructor wrote: scrambled with the default key.
  EXPECT_EQ(store.Get(kMailSection, "SmtpPass"),
            MemorySettingsStore::Value(ScramblePassword("changed", kDefaultPasswordKey)));
  // The next save tries the keyring again; its refusal is not told twice.
  ASSERT_EQ(keeper.Store(settings.mail.SmtpPass, moved), PasswordPlace::Store);
  ASSERT_TRUE(vault.Answer(VaultAnswer::Unavailable));
  EXPECT_EQ(Lines(), (std::vector<std::string>{kKeyringLine, kNoKeyringLine}));
}

// Only the latest write's answer counts, and none reaches a keeper that is gone.
TEST_F(PasswordKeeperTest, OnlyTheLatestAnswerCounts) {
  // moves is declared outside the block, so it outlives the keeper.
  std::vector<PasswordPlace> moves;
  {
    PasswordKeeper keeper(&vault, log, kSmtpPassword);
    vault.readAnswer = VaultAnswer::NotFound;
    keeper.Load(settings.mail.SmtpPass);
    settings.mail.SmtpPass = "first";
    keeper.Store(settings.mail.SmtpPass, [&](PasswordPlace place) { moves.push_back(place); });
    settings.mail.SmtpPass = "second";
    keeper.Store(settings.mail.SmtpPass, [&](PasswordPlace place) { moves.push_back(place); });
    // Two writes are pending here, and the first one's answer reaches no callback because a newer
    // write has replaced it.
    ASSERT_TRUE(vault.Answer(VaultAnswer::Unavailable));  // the first write's: outdated
    EXPECT_TRUE(moves.empty());
    settings.mail.SmtpPass = "third";
    keeper.Store(settings.mail.SmtpPass, [&](PasswordPlace place) { moves.push_back(place); });
  }
  // These are the answers for the second and third writes. The keeper was destroyed at the end of
  // the block, so neither callback runs.
  ASSERT_TRUE(vault.Answer(VaultAnswer::Done));
  ASSERT_TRUE(vault.Answer(VaultAnswer::Done));
  EXPECT_TRUE(moves.empty());
}

TEST_F(PasswordKeeperTest, WithoutAVaultThePasswordStaysInTheFileSilently) {
  // Without a vault, Load keeps the file's password, Store reports Store without calling moved,
  // and no line is logged.
  PasswordKeeper keeper(nullptr, log, kSmtpPassword);
  keeper.Load(settings.mail.SmtpPass);
  EXPECT_EQ(settings.mail.SmtpPass, "from-file");
  EXPECT_EQ(keeper.Store(settings.mail.SmtpPass, [](PasswordPlace) { ADD_FAILURE(); }), PasswordPlace::Store);
  EXPECT_EQ(log.NextLine(), 0);
}

// The calendar's password is its own entry of the same keyring, kept with the base section, and
// its own line of the log.
TEST_F(PasswordKeeperTest, TheCalendarPasswordHasItsOwnEntryAndItsOwnLine) {
  // The calendar password is kept in the base section, not the mail section.
  store.WriteText(kBaseSection, "CalendarPass", ScramblePassword("calendar-file", kDefaultPasswordKey));
  LoadSettings(store, work.Path(), settings);
  ASSERT_EQ(settings.base.CalendarPass, "calendar-file");
  vault.readAnswer = VaultAnswer::NotFound;
  PasswordKeeper keeper(&vault, log, kCalendarPassword);
  keeper.Load(settings.base.CalendarPass);
  EXPECT_EQ(settings.base.CalendarPass, "calendar-file");
  const auto moved = [&](PasswordPlace place) {
    EXPECT_TRUE(SavePassword(store, settings, SettingsPassword::Calendar, place));
  };
  ASSERT_EQ(keeper.Store(settings.base.CalendarPass, moved), PasswordPlace::Store);
  EXPECT_TRUE(SaveSettings(store, SettingsSections{.base = true}, settings, {.calendar = PasswordPlace::Store}));
  ASSERT_TRUE(vault.Answer(VaultAnswer::Done));
  // Every key asked of the vault is CalendarPass, and SmtpPass is never requested.
  EXPECT_EQ(vault.keys, (std::vector<std::string>{"CalendarPass", "CalendarPass"}));
  EXPECT_EQ(vault.entries.at("CalendarPass"), "calendar-file");
  EXPECT_FALSE(store.Has(kBaseSection, "CalendarPass"));
  EXPECT_TRUE(store.Has(kMailSection, "SmtpPass"));  // the other password is not touched
  // The only line names the calendar rather than SMTP.
  EXPECT_EQ(Lines(), std::vector<std::string>{"カレンダーのパスワードはキーリングに保管します。"});
}

}  // namespace
}  // namespace yosmera
