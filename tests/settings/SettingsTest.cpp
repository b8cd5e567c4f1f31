// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/TextFile.h"
#include "settings/NoticeKinds.h"
#include "settings/PasswordScrambler.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::MemorySettingsStore;
using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// Loading from an empty store gives each field checked here its default. The paths are built from
// the folder passed in as the current folder. A write count of zero shows that loading does not
// write the defaults back.
TEST(Settings, EmptyStoreGivesTheDefaults) {
  MemorySettingsStore store;
  TempFolder folder;
  Settings s;
  LoadSettings(store, folder.Path(), s);

  // The schedule file name is joined to the current folder with a slash.
  EXPECT_EQ(s.base.ScheduleFile, folder.Path() + "/Plovane.CSV");
  EXPECT_EQ(s.base.TempDir, folder.Path());
  EXPECT_EQ(s.base.PastDataCancel, 1);
  EXPECT_EQ(s.base.DataAutoRead, 0);
  EXPECT_EQ(s.base.AutoStart, 2);
  EXPECT_EQ(s.base.TempFileDelete, 1);
  EXPECT_EQ(s.base.QuickDispSchedule, 0);
  EXPECT_EQ(s.mail.UseSmtpServer, 1);
  EXPECT_EQ(s.mail.Attestation, 0);
  EXPECT_EQ(s.mail.SmtpServerPort, 25);
  EXPECT_EQ(s.mail.SmtpPass, "");
  EXPECT_EQ(s.mail.Signature, kDefaultSignature);
  EXPECT_EQ(s.mail.PasswordKey, kDefaultPasswordKey);
  EXPECT_EQ(s.notice.SubAddSchedule, 1);
  EXPECT_EQ(s.notice.BodyAddSchedule, 0);
  EXPECT_EQ(s.notice.DayScheduleTime, 540);
  EXPECT_EQ(s.notice.SendSetDayCount, 1);
  EXPECT_EQ(s.notice.SendSetTimeCount, 120);
  EXPECT_EQ(s.notice.WeekScheduleSendDay, 5);
  EXPECT_EQ(s.notice.SubjectHed, "[予定]");
  // No notice kind is switched on by default, so the mask built from the flags is zero.
  EXPECT_EQ(NoticeMaskOf(s.notice), 0);
  EXPECT_EQ(store.WriteCount(), 0);  // loading writes nothing
}

// An empty stored path counts as missing, so the current folder stands in. With "/home/u" the temp
// folder becomes "/home/u" and the schedule file becomes "/home/u/Plovane.CSV".
TEST(Settings, EmptyStoredPathsFallBackToTheCurrentFolder) {
  MemorySettingsStore store;
  store.WriteText(kBaseSection, "TempDir", "");
  store.WriteText(kBaseSection, "ScheduleFile", "");
  Settings s;
  LoadSettings(store, "/home/u", s);
  EXPECT_EQ(s.base.TempDir, "/home/u");
  EXPECT_EQ(s.base.ScheduleFile, "/home/u/Plovane.CSV");
}

// A value stored with the wrong type is not converted. Here text is stored where a number is read,
// and a number where text is read, and in both cases the default stays.
TEST(Settings, WrongKindsReadAsDefaults) {
  MemorySettingsStore store;
  store.WriteText(kNoticeSection, "DayScheduleTime", "nine");
  store.WriteInt(kNoticeSection, "SubjectHed", 7);
  Settings s;
  LoadSettings(store, "/tmp", s);
  EXPECT_EQ(s.notice.DayScheduleTime, 540);
  EXPECT_EQ(s.notice.SubjectHed, "[予定]");
}

// A flag adds its bit to the mask only when it is stored as exactly 1. The cases give SendJustTime
// 0x01, SendSchDay 0x02, SendDayBefore 0x04, SendSetDay 0x20 and SendSetTime 0x40, while 2 and -1
// add nothing.
TEST(Settings, NoticeMaskCountsOnlyTheExactValueOne) {
  struct Case {
    const char* name;
    int stored;
    std::uint16_t mask;
  };
  const Case cases[] = {
      {"SendJustTime", 1, 0x01}, {"SendSchDay", 1, 0x02}, {"SendDayBefore", 1, 0x04}, {"SendSetDay", 1, 0x20},
      {"SendSetTime", 1, 0x40},  {"SendSetDay", 2, 0x00}, {"SendJustTime", -1, 0x00},
  };
  for (const Case& c : cases) {
    MemorySettingsStore store;
    store.WriteInt(kNoticeSection, c.name, c.stored);
    Settings s;
    LoadSettings(store, "/tmp", s);
    EXPECT_EQ(NoticeMaskOf(s.notice), c.mask) << c.name << "=" << c.stored;
  }
}

// Either chosen section causes the notice section to be written. The signature file is written
// only when the mail section is chosen. An empty choice writes nothing at all.
TEST(Settings, SaveWritesTheChosenSectionsAndNoticeWithEither) {
  struct Case {
    SettingsSections sections;
    bool base;
    bool mail;
    bool notice;
    bool signature;
  };
  const Case cases[] = {
      {{.base = true}, true, false, true, false},
      {{.mail = true}, false, true, true, true},
      {{.base = true, .mail = true}, true, true, true, true},
      {{}, false, false, false, false},
  };
  for (const Case& c : cases) {
    MemorySettingsStore store;
    TempFolder folder;
    Settings s;
    LoadSettings(store, folder.Path(), s);
    // A signature other than the default lets the test tell a written file from one that is
    // absent, by its contents.
    s.mail.Signature = "sig";
    SaveSettings(store, c.sections, s);
    EXPECT_EQ(store.Has(kBaseSection, "QuickDispSchedule"), c.base) << c.base << c.mail;
    EXPECT_EQ(store.Has(kMailSection, "SmtpPass"), c.mail) << c.base << c.mail;
    EXPECT_EQ(store.Has(kNoticeSection, "DaySendMailToAddress"), c.notice) << c.base << c.mail;
    EXPECT_EQ(ReadFileBytes(folder.File(kSignatureFileName)) == "sig", c.signature) << c.base << c.mail;
    // The mask is never a stored key, and the signature lives in its own file rather than in the
    // store.
    EXPECT_FALSE(store.Has(kNoticeSection, "NoticeMask"));
    EXPECT_FALSE(store.Has(kMailSection, "Signature"));
  }
}

// SaveSettings must leave the settings it is given as they were. The flags keep their mask and
// SmtpPass stays plain; only the stored copy is scrambled, into 128 hex digits.
TEST(Settings, SaveStoresThePasswordScrambledAndChangesNothingItWasGiven) {
  MemorySettingsStore store;
  TempFolder folder;
  Settings s;
  LoadSettings(store, folder.Path(), s);
  s.notice.SendSetTime = 1;
  s.mail.SmtpPass = "secret";
  SaveSettings(store, SettingsSections{.mail = true}, s);
  EXPECT_EQ(NoticeMaskOf(s.notice), SetTime);
  EXPECT_EQ(s.mail.SmtpPass, "secret");
  const auto stored = std::get<std::string>(store.Get(kMailSection, "SmtpPass"));
  EXPECT_EQ(stored.size(), 128u);
  // The plain password must not appear anywhere inside the stored value.
  EXPECT_EQ(stored.find("secret"), std::string::npos);

  // Reloading turns the scrambled value back into the plain password.
  Settings reloaded;
  LoadSettings(store, folder.Path(), reloaded);
  EXPECT_EQ(reloaded.mail.SmtpPass, "secret");
}

// The signature is held in memory with LF line ends. The expected file bytes end each line with CR
// LF, and loading turns them back into the same LF text.
TEST(Settings, SignatureIsStoredWithCrLfAndReadBackWithLf) {
  MemorySettingsStore store;
  TempFolder folder;
  Settings s;
  LoadSettings(store, folder.Path(), s);
  s.mail.Signature = "山田\n営業部\n";
  SaveSettings(store, SettingsSections{.mail = true}, s);
  EXPECT_EQ(ReadFileBytes(folder.File(kSignatureFileName)), "\x8e\x52\x93\x63\r\n\x89\x63\x8b\xc6\x95\x94\r\n");
  Settings reloaded;
  LoadSettings(store, folder.Path(), reloaded);
  EXPECT_EQ(reloaded.mail.Signature, "山田\n営業部\n");
}

// A signature file that is a FIFO or a folder is not waited for or read: the default stands in.
TEST(Settings, ASignatureThatIsNoRegularFileGivesTheDefault) {
  for (const bool fifo : {true, false}) {
    MemorySettingsStore store;
    TempFolder folder;
    const std::string path = folder.File(kSignatureFileName);
    // A FIFO is made with mkfifo and a folder with create_directory, so both kinds are covered.
    // Opening a FIFO for reading blocks until a writer appears, so a loader that read it would
    // hang this test.
    ASSERT_TRUE(fifo ? ::mkfifo(path.c_str(), 0600) == 0 : std::filesystem::create_directory(path));
    Settings s;
    LoadSettings(store, folder.Path(), s);
    EXPECT_EQ(s.mail.Signature, kDefaultSignature) << fifo;
  }
}

// The signature is read at most ten times, each read taking up to 255 characters or up to the end
// of a line. A 600-character line takes 255 + 255 + 90, so three reads, and anything after the
// tenth read is dropped.
TEST(Settings, SignatureKeepsOnlyTenReadsOf255Characters) {
  struct Case {
    std::string text;
    std::string expected;
  };
  std::string twelveLines;
  std::string firstTen;
  for (int i = 1; i <= 12; ++i) {
    const std::string line = "line" + std::to_string(i) + "\n";
    twelveLines += line;
    if (i <= 10) firstTen += line;
  }
  // A line of 600 characters takes three reads, leaving seven for the following lines.
  std::string longLine = std::string(600, 'a') + "\n";
  std::string withLong = longLine;
  std::string withLongExpected = longLine;
  // Eight short lines follow the long one. With three reads already spent, only x1 to x7 fit in
  // the seven reads left.
  for (int i = 1; i <= 8; ++i) {
    withLong.append("x").append(std::to_string(i)).append("\n");
    if (i <= 7) withLongExpected += "x" + std::to_string(i) + "\n";
  }
  // An empty file gives an empty signature, not the default.
  const Case cases[] = {{twelveLines, firstTen}, {withLong, withLongExpected}, {"", ""}};
  for (const Case& c : cases) {
    TempFolder folder;
    ASSERT_TRUE(WriteTextFile(folder.File(kSignatureFileName), c.text).Ok());
    MemorySettingsStore store;
    Settings s;
    LoadSettings(store, folder.Path(), s);
    EXPECT_EQ(s.mail.Signature, c.expected);
  }
}

}  // namespace
}  // namespace yosmera
