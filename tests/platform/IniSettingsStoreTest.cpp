// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/IniSettingsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "settings/Settings.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FilePermissions;
using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// Values full of characters the INI form has to quote or escape, plus an empty text and a negative
// number, go through a save into folders that do not exist yet and come back through a second
// store.
TEST(IniSettingsStore, SettingsRoundTripThroughAnOwnerOnlyFile) {
  TempFolder folder;
  const std::string path = folder.File("conf/Orvanix/yosmera.ini");
  Settings saved;
  {
    // This store lives only in this block, so the checks below read through a new store that can
    // find the values only in the file.
    IniSettingsStore store = IniSettingsStore::AtPath(path);
    LoadSettings(store, folder.Path(), saved);
    saved.base.WorkFolder = folder.Path();
    saved.mail.SmtpServer = "mail.example.jp";
    saved.mail.SmtpServerPort = 587;
    // A comma, an equals sign and a double quote in one value test the quoting and escaping
    // together.
    saved.mail.SmtpPass = "p,a=s\"s";
    saved.mail.SenderName = "山田, 太郎";
    saved.notice.SubjectPrefix = "";
    saved.notice.DailyTime = -1;
    // Only the base and mail groups are flagged for writing.
    EXPECT_TRUE(SaveSettings(store, {.base = true, .mail = true}, saved));
  }
  EXPECT_EQ(FilePermissions(path), 0600u);
  EXPECT_EQ(FilePermissions(folder.File("conf/Orvanix")), 0700u);  // a folder it makes is the user's alone

  IniSettingsStore store = IniSettingsStore::AtPath(path);
  Settings loaded;
  // The folder given here differs from the one saved, so the WorkFolder check shows the value came
  // from the file and not from this argument.
  LoadSettings(store, "/elsewhere", loaded);
  EXPECT_EQ(loaded.base.WorkFolder, folder.Path());
  EXPECT_EQ(loaded.mail.SmtpServer, "mail.example.jp");
  EXPECT_EQ(loaded.mail.SmtpServerPort, 587);
  EXPECT_EQ(loaded.mail.SmtpPass, "p,a=s\"s");
  EXPECT_EQ(loaded.mail.SenderName, "山田, 太郎");
  EXPECT_EQ(loaded.notice.SubjectPrefix, "");
  EXPECT_EQ(loaded.notice.DailyTime, -1);
  EXPECT_EQ(FilePermissions(path), 0600u);  // a rewrite keeps the file owner-only
}

// Lines that cannot be read are passed over, and only the values they held fall back, while good
// lines around them still count.
TEST(IniSettingsStore, CorruptedFileLoadsDefaultsForWhatCannotBeRead) {
  TempFolder folder;
  const std::string path = folder.File("yosmera.ini");
  WriteFileBytes(path,
                 "garbage line without equals\n"
                 "[NoticeMathod]\n"
                 "DayScheduleTime=half past nine\n"
                 "SendSetTimeCount=45\n"
                 "WeekScheduleSendDay=1, 2, 3\n"
                 "\x01\x02\xff=\xfe\n"
                 "[BaseSet\n"
                 "AutoStart=@Variant(\\0\\0\\0\\x7f)\n");
  IniSettingsStore store = IniSettingsStore::AtPath(path);
  Settings s;
  LoadSettings(store, folder.Path(), s);
  // Text that is not a whole number leaves the value LoadSettings gives when nothing is stored.
  EXPECT_EQ(s.notice.DailyTime, 540);
  // This line sits among bad ones and still reads.
  EXPECT_EQ(s.notice.SendSetTimeCount, 45);
  // A list with commas is not one integer, so this value also stays as it was before loading.
  EXPECT_EQ(s.notice.WeeklySummaryDay, 5);
  // The header without its closing bracket and the @Variant value leave AutoStart as if nothing
  // were stored.
  EXPECT_EQ(s.base.AutoStart, 2);
}

// A value that fits in 32 bits unsigned comes back as its signed form: 4294967295 is 2^32 - 1 and
// reads as -1. 4294967296 needs a 33rd bit, so the default 9 is returned.
TEST(IniSettingsStore, IntegersAreThirtyTwoBitWords) {
  TempFolder folder;
  const std::string path = folder.File("words.ini");
  WriteFileBytes(path, "[S]\nbig=4294967295\ntoo_big=4294967296\nneg=-5\n");
  IniSettingsStore store = IniSettingsStore::AtPath(path);
  EXPECT_EQ(store.ReadInt("S", "big", 0), -1);
  EXPECT_EQ(store.ReadInt("S", "too_big", 9), 9);
  EXPECT_EQ(store.ReadInt("S", "neg", 0), -5);
  EXPECT_EQ(store.ReadText("S", "missing", "dflt"), "dflt");
}

// A user's file keeps what the program does not know: only the lines of the value written change.
TEST(IniSettingsStore, WritesChangeOnlyTheLinesOfTheirValue) {
  // Each case gives the exact file bytes before the write, one write through the SettingsStore
  // interface, and the exact bytes expected afterwards.
  struct Case {
    const char* what;
    std::string before;
    std::function<bool(SettingsStore&)> write;
    std::string after;
  };
  // The expected bytes show several rules. A value with a comma or quote is quoted, with inner
  // quotes escaped. A trailing comment, CR LF ends and the byte-order mark stay. A space in a key
  // becomes %20, non-ASCII section names become %U escapes, and a leading @ in a key becomes %40
  // while in a value it is doubled. A new section is preceded by a blank line, and a missing last
  // line break is supplied first.
  const std::vector<Case> cases{
      {"a value in a hand-edited file with CR LF ends and a byte-order mark",
       "\xEF\xBB\xBF; my settings\r\n[BaseSet]\r\nTempDir=/old ; where the mails are made\r\nDays=1, 2\r\n\r\n"
       "[Window]\r\nGeometry=@Variant(\\0\\0\\0\\x7f)\r\n",
       [](SettingsStore& s) { return s.WriteText("BaseSet", "TempDir", "/new, \"quoted\""); },
       "\xEF\xBB\xBF; my settings\r\n[BaseSet]\r\nTempDir=\"/new, \\\"quoted\\\"\" ; where the mails are made\r\n"
       "Days=1, 2\r\n\r\n[Window]\r\nGeometry=@Variant(\\0\\0\\0\\x7f)\r\n"},
      {"a new key after the last line of the last part of its section",
       "[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n; about B\n\n[B]\nw=4\n",
       [](SettingsStore& s) { return s.WriteInt("A", "New Key", -7); },
       "[A]\nx=1\n[B]\ny=2\n[A]\nz=3\nNew%20Key=-7\n; about B\n\n[B]\nw=4\n"},
      {"a new section at the end of a file without a last line break", "[A]\nx=1",
       [](SettingsStore& s) { return s.WriteText("予定", "@at", "@ lead"); },
       "[A]\nx=1\n\n[%U4E88%U5B9A]\n%40at=@@ lead\n"},
      {"a key given twice: the one that counts takes the value, the other goes",
       "[A]\n  k=first\nx=1\n[A]\nk=second ; note\n", [](SettingsStore& s) { return s.WriteText("A", "k", "third"); },
       "[A]\nx=1\n[A]\nk=third ; note\n"},
      {"a removed key leaves no line, and no earlier value comes back", "[A]\nk=1\nx=2\n[A]\n\tk=3\n",
       [](SettingsStore& s) { return s.RemoveValue("A", "k"); }, "[A]\nx=2\n[A]\n"},
      {"a removed key with a comment after it leaves the comment", "[A]\nk=1 ; why\nx=2\n",
       [](SettingsStore& s) { return s.RemoveValue("A", "k"); }, "[A]\n; why\nx=2\n"},
      {"removing a key that is not there", "[A]\nx=1\n", [](SettingsStore& s) { return s.RemoveValue("A", "k"); },
       "[A]\nx=1\n"},
      {"control characters, a zero and hex digits after escapes", "",
       [](SettingsStore& s) {
         // These 9 bytes hold a zero that a C string would end at. 0x01 is followed by 'a', which
         // would read as another hex digit, so 'a' is written as \x61. The zero is followed by
         // '1', so '1' is written as \x31. The tab becomes \t and the backslash is doubled.
         return s.WriteText("A", "k",
                            std::string("\x01"
                                        "a\0"
                                        "1\ttab\\",
                                        9));
       },
       "[A]\nk=\\x1\\x61\\0\\x31\\ttab\\\\\n"},
  };
  // Each case gets its own folder, so no file carries over from one case to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.File("yosmera.ini");
    // An empty "before" means no file exists at all, so the write has to create it.
    if (!c.before.empty()) WriteFileBytes(path, c.before);
    IniSettingsStore store = IniSettingsStore::AtPath(path);
    EXPECT_TRUE(c.write(store));
    EXPECT_EQ(ReadFileBytes(path), c.after);
  }
}

// A quote left open at the end of the file takes in everything after it: a value that would have
// to go there is refused, and the file stays as it was.
TEST(IniSettingsStore, AValueThatTheFileWouldSwallowIsRefused) {
  // The quote opened in [B] runs to the end of the file. A key added to B, or a new section C,
  // would land inside that quote.
  TempFolder folder;
  const std::string path = folder.File("yosmera.ini");
  const std::string open = "[A]\nx=1\n[B]\nnote=\"never closed\n";
  WriteFileBytes(path, open);
  IniSettingsStore store = IniSettingsStore::AtPath(path);
  EXPECT_FALSE(store.WriteText("B", "k", "v"));
  EXPECT_FALSE(store.WriteText("C", "k", "v"));
  EXPECT_EQ(ReadFileBytes(path), open);
  // A refused value is not held in memory either.
  EXPECT_EQ(store.ReadText("B", "k", "<none>"), "<none>");

  // Section A ends before the open quote, so a line inserted there stays outside it.
  EXPECT_TRUE(store.WriteText("A", "k", "v"));  // elsewhere in the file a value still goes in
  EXPECT_TRUE(store.WriteText("B", "note", "closed"));
  // Replacing the quoted value replaces everything up to the end of the file, including the line
  // break that followed it.
  EXPECT_EQ(ReadFileBytes(path), "[A]\nx=1\nk=v\n[B]\nnote=closed");  // the line break was the quote's
}

// One path is a folder, and the other needs a regular file to be a folder. Neither can become the
// settings file.
TEST(IniSettingsStore, WhereNoFileCanBeReadOrMadeTheWriteFails) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("a folder"));
  WriteFileBytes(folder.File("a file"), "");
  for (const std::string& path : {folder.File("a folder"), folder.File("a file/yosmera.ini")}) {
    SCOPED_TRACE(path);
    IniSettingsStore store = IniSettingsStore::AtPath(path);
    EXPECT_FALSE(store.WriteInt("A", "k", 1));
    EXPECT_FALSE(store.RemoveValue("A", "k"));
    EXPECT_EQ(store.ReadInt("A", "k", -1), -1);
  }
  // Failing leaves both the folder and the file as they were.
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("a folder")));
  EXPECT_EQ(ReadFileBytes(folder.File("a file")), "");
}

// The file is replaced whole by an owner-only one; a link to the user's own copy elsewhere stays a
// link, and the copy is what changes.
TEST(IniSettingsStore, WritesReplaceTheFileWithAnOwnerOnlyOne) {
  TempFolder folder;
  const std::string copy = folder.File("dotfiles/yosmera.ini");
  const std::string link = folder.File("config/yosmera.ini");
  std::filesystem::create_directories(folder.File("dotfiles"));
  std::filesystem::create_directories(folder.File("config"));
  WriteFileBytes(copy, "[A]\nx=1\n");
  ::chmod(copy.c_str(), 0644);
  std::filesystem::create_symlink(copy, link);

  IniSettingsStore store = IniSettingsStore::AtPath(link);
  EXPECT_TRUE(store.WriteText("A", "y", "2"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(copy), "[A]\nx=1\ny=2\n");
  EXPECT_EQ(FilePermissions(copy), 0600u);
  // Exactly one entry in the folder means no temporary file was left behind after the replacement.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("dotfiles")),
                          std::filesystem::directory_iterator()),
            1);  // nothing left beside it
}

// Saving a dialog writes every value of its section, most of them as they stand: those leave the
// file as it is, unless it is not yet owner-only.
TEST(IniSettingsStore, AValueWrittenAsItStandsLeavesAnOwnerOnlyFileAlone) {
  TempFolder folder;
  const std::string path = folder.File("yosmera.ini");
  // A file replaced whole gets a new inode, so a changed inode shows that a write happened.
  const auto fileId = [&path] {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_ino;
  };
  WriteFileBytes(path, "[A]\nx=1\n");
  ::chmod(path.c_str(), 0644);
  IniSettingsStore store = IniSettingsStore::AtPath(path);
  // The value is unchanged, but the file is 0644, so it is still rewritten to make it owner-only.
  EXPECT_TRUE(store.WriteInt("A", "x", 1));
  EXPECT_EQ(FilePermissions(path), 0600u);
  const auto written = fileId();

  // Writing the same value again, or removing a key that is absent, leaves the inode as it was.
  EXPECT_TRUE(store.WriteInt("A", "x", 1));
  EXPECT_TRUE(store.RemoveValue("A", "y"));
  EXPECT_EQ(fileId(), written);
  EXPECT_TRUE(store.WriteInt("A", "x", 2));
  EXPECT_NE(fileId(), written);
  EXPECT_EQ(ReadFileBytes(path), "[A]\nx=2\n");

  // The file and its folder are both absent.
  IniSettingsStore missing = IniSettingsStore::AtPath(folder.File("new/yosmera.ini"));
  EXPECT_TRUE(missing.RemoveValue("A", "x"));  // gone, as it never was there
  // The removal succeeds without creating the folder.
  EXPECT_FALSE(std::filesystem::exists(folder.File("new")));
}

// Each write starts from the file as it is then, so what the user or another program changed since
// the store read it stays, and the store reads it from then on.
TEST(IniSettingsStore, AWriteKeepsWhatOthersChangedMeanwhile) {
  TempFolder folder;
  const std::string path = folder.File("yosmera.ini");
  WriteFileBytes(path, "[A]\nx=1\n");
  // The store reads the file when it is opened. The hand edit that follows is not seen until a
  // write reads the file again.
  IniSettingsStore store = IniSettingsStore::AtPath(path);
  WriteFileBytes(path, "[A]\nx=1\nedited=by hand\n");
  EXPECT_EQ(store.ReadText("A", "edited", "<not yet>"), "<not yet>");

  EXPECT_TRUE(store.WriteInt("A", "x", 2));
  EXPECT_EQ(ReadFileBytes(path), "[A]\nx=2\nedited=by hand\n");
  EXPECT_EQ(store.ReadText("A", "edited", ""), "by hand");
  EXPECT_EQ(store.ReadInt("A", "x", 0), 2);
}

}  // namespace
}  // namespace yosmera
