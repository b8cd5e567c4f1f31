// SPDX-License-Identifier: GPL-3.0-or-later
// The store against QSettings, which kept the settings in earlier versions: both hand out the same
// settings from the same files, each reads back what the other wrote, and both find the files in
// the same places.
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/QSettingsOracle.h"
#include "platform/linux/IniSettingsStore.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::TempFolder;
using test::WriteFileBytes;

struct Key {
  std::string section;
  std::string name;
};

// Every key read both ways, as text and as number, with defaults no file holds.
void ExpectSameValues(SettingsStore& expected, SettingsStore& actual, const std::vector<Key>& keys) {
  for (const Key& key : keys) {
    SCOPED_TRACE(key.section + "/" + key.name);
    EXPECT_EQ(actual.ReadText(key.section, key.name, "<default>"),
              expected.ReadText(key.section, key.name, "<default>"));
    EXPECT_EQ(actual.ReadInt(key.section, key.name, -99), expected.ReadInt(key.section, key.name, -99));
  }
}

// A file as a user might edit it: comments, quotes, escapes, lists, continued and quoted line
// breaks, the "@" forms of other kinds of value, numbers in every shape, escaped keys, a section
// given twice, CR LF line ends and a byte-order mark.
constexpr const char* kHandEditedFile =
    "\xEF\xBB\xBF"
    R"(; a comment
Root=before any section
[General]
InGeneral=root
[BaseSet]
TempDir=/home/user/work
Plain=abc
Spaces=  padded value  )"
    "\t"
    R"(
Quoted="  keep spaces  "
QuotedComma="a, b"
List=a, b
EmptyListItem=a,
Escapes=tab\there\nline \"q\" back\\slash \x41\102 \u \?\'\a
OpenEscape=ends with \
Continued=first \
  second
CrLfContinued=first \)"
    "\r\n"
    R"(  second
Comment=value ; trailing comment
QuoteSemicolon="x;y" ; comment
HalfQuoted=a "b c" d
AtAt=@@at
AtPlain=@plain
AtString=@String(inner)
AtByteArray=@ByteArray(bytes)
AtInvalid=@Invalid()
AtRectGood=@Rect(1 2 3 4)
AtRectBad=@Rect(1 2 3)
AtSize=@Size(1 2)
AtPoint=@Point(1 2 3)
AtVariant=@Variant(\0\0\0\x7f)
Japanese=予定表 ①
Emoji=\xd83d\xde00
LoneSurrogate=\xd800
NotUtf8=)"
    "\xff\xfe"
    R"( ok
Empty=
Int=42
NegInt=-5
Big=4294967295
TooBig=4294967296
Plus=+7
SpacedInt=  12  )"
    "\r"
    R"(
IdeographicSpaceInt=　9　
QuotedSpaceInt=" 8 "
Hex=0x10
Frac=1.5
Separator="1,000"
Minimum=-2147483648
BelowMinimum=-2147483649
Huge=99999999999999999999
Dup=first
Dup=second
Key%20With%20Space=escaped key
Hiragana%U3042=escaped key of a Japanese name
Half%4=not an escape
Back\Slash=a key in a subsection
  Indented = indented key  
NoEquals
[%General]
Name=a section named General
[baseset]
Plain=another section: names are compared with their case
[Multi]
Text="line one
line two"
[BaseSet]
Second=the section again
Dup=third
)";

// Every key of that file, and a few it does not hold.
std::vector<Key> HandEditedKeys() {
  std::vector<Key> keys;
  for (const char* name :
       {"TempDir",        "Plain",      "Spaces",         "Quoted",         "QuotedComma",   "List",
        "EmptyListItem",  "Escapes",    "OpenEscape",     "Continued",      "CrLfContinued", "Comment",
        "QuoteSemicolon", "HalfQuoted", "AtAt",           "AtPlain",        "AtString",      "AtByteArray",
        "AtInvalid",      "AtRectGood", "AtRectBad",      "AtSize",         "AtPoint",       "AtVariant",
        "Japanese",       "Emoji",      "LoneSurrogate",  "NotUtf8",        "Empty",         "Int",
        "NegInt",         "Big",        "TooBig",         "Plus",           "SpacedInt",     "IdeographicSpaceInt",
        "QuotedSpaceInt", "Hex",        "Frac",           "Separator",      "Minimum",       "BelowMinimum",
        "Huge",           "Dup",        "Key With Space", "Hiragana\u3042", "Half%4",        "Indented",
        "NoEquals",       "Second",     "Missing",        "Root",           "InGeneral"}) {
    keys.push_back({"BaseSet", name});
  }
  keys.push_back({"BaseSet/Back", "Slash"});
  keys.push_back({"General", "Name"});
  keys.push_back({"baseset", "Plain"});
  keys.push_back({"Multi", "Text"});
  keys.push_back({"Missing", "Plain"});
  return keys;
}

// Texts that need quotes or escapes in the file, and numbers at the ends of their range.
const std::vector<std::string> kTexts{"plain",
                                      "",
                                      " lead",
                                      "trail ",
                                      "a,b",
                                      "a;b",
                                      "a=b",
                                      "\"quoted\"",
                                      "back\\slash",
                                      "@at",
                                      "@@two",
                                      "@String(x)",
                                      "@Invalid()",
                                      "@ByteArray(x)",
                                      "tab\there",
                                      "new\nline",
                                      "cr\rlf",
                                      "bell\a",
                                      "\x01\x02",
                                      "1\x1f"
                                      "2",
                                      std::string("nul\0inside", 10),
                                      std::string("\0"
                                                  "0x",
                                                  3),
                                      "予定 ①",
                                      "😀",
                                      "x\x7fy",
                                      "\xc2\x80",
                                      "山田, 太郎",
                                      "C:\\path with space\\",
                                      "="};
const std::vector<std::int32_t> kNumbers{0, 1, -1, 540, 2147483647, -2147483647 - 1};

void WriteTextsAndNumbers(SettingsStore& store) {
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    EXPECT_TRUE(store.WriteText("Texts", "t" + std::to_string(i), kTexts[i])) << i;
  }
  for (std::size_t i = 0; i < kNumbers.size(); ++i) {
    EXPECT_TRUE(store.WriteInt("Numbers", "n" + std::to_string(i), kNumbers[i])) << i;
  }
}

void ExpectTextsAndNumbers(SettingsStore& store) {
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    EXPECT_EQ(store.ReadText("Texts", "t" + std::to_string(i), "<default>"), kTexts[i]) << i;
  }
  for (std::size_t i = 0; i < kNumbers.size(); ++i) {
    EXPECT_EQ(store.ReadInt("Numbers", "n" + std::to_string(i), 99), kNumbers[i]) << i;
  }
}

TEST(IniSettingsStoreAndQSettings, ReadAHandEditedFileAlike) {
  TempFolder folder;
  const std::string path = folder.File("edited.ini");
  WriteFileBytes(path, kHandEditedFile);
  auto expected = test::QSettingsOracle::AtPath(path);
  IniSettingsStore actual = IniSettingsStore::AtPath(path);
  ExpectSameValues(*expected, actual, HandEditedKeys());
  EXPECT_EQ(actual.ReadText("BaseSet", "Escapes", ""), "tab\there\nline \"q\" back\\slash AB  ?'\a");
}

// Files of earlier versions, written through QSettings, read back unchanged.
TEST(IniSettingsStoreAndQSettings, TheStoreReadsWhatQSettingsWrote) {
  TempFolder folder;
  const std::string path = folder.File("written.ini");
  WriteTextsAndNumbers(*test::QSettingsOracle::AtPath(path));
  IniSettingsStore store = IniSettingsStore::AtPath(path);
  ExpectTextsAndNumbers(store);
}

// What the store writes, into a new file, into one QSettings wrote, or into a hand-edited one,
// QSettings reads back as written, and every other value of the file as before.
TEST(IniSettingsStoreAndQSettings, QSettingsReadsWhatTheStoreWrote) {
  TempFolder folder;
  const std::string fresh = folder.File("fresh.ini");
  const std::string fromQSettings = folder.File("qsettings.ini");
  const std::string handEdited = folder.File("edited.ini");
  test::QSettingsOracle::AtPath(fromQSettings)->WriteText("Other", "kept", "a, \"kept\" value");
  WriteFileBytes(handEdited, kHandEditedFile);
  const std::unique_ptr<test::QSettingsOracle> before = test::QSettingsOracle::AtPath(handEdited);

  for (const std::string& path : {fresh, fromQSettings, handEdited}) {
    SCOPED_TRACE(path);
    IniSettingsStore store = IniSettingsStore::AtPath(path);
    WriteTextsAndNumbers(store);
    EXPECT_TRUE(store.WriteText("BaseSet", "Dup", "written over a key given three times"));
    EXPECT_TRUE(store.RemoveValue("BaseSet", "Plain"));
    const std::unique_ptr<test::QSettingsOracle> after = test::QSettingsOracle::AtPath(path);
    ExpectTextsAndNumbers(*after);
    EXPECT_EQ(after->ReadText("BaseSet", "Dup", ""), "written over a key given three times");
    EXPECT_EQ(after->ReadText("BaseSet", "Plain", "<removed>"), "<removed>");
    ExpectSameValues(store, *after, HandEditedKeys());
    EXPECT_EQ(test::FilePermissions(path), 0600u);
  }
  EXPECT_EQ(test::QSettingsOracle::AtPath(fromQSettings)->ReadText("Other", "kept", ""), "a, \"kept\" value");
  std::vector<Key> untouched = HandEditedKeys();
  std::erase_if(untouched,
                [](const Key& key) { return key.section == "BaseSet" && (key.name == "Dup" || key.name == "Plain"); });
  ExpectSameValues(*before, *test::QSettingsOracle::AtPath(handEdited), untouched);
}

// The user's file of the application, the user's file of the organisation, then those of each
// system folder: the first that holds a key gives its value, also one that is not a text.
TEST(IniSettingsStoreAndQSettings, FindTheFilesInOneOrderAndWriteTheUsersOwn) {
  TempFolder root;
  const std::string user = root.File("config");
  const std::string system1 = root.File("system1");
  const std::string system2 = root.File("system2");
  const std::vector<std::pair<std::string, std::string>> files{
      {user + "/Orvanix/yosmera.ini", "[S]\na=user application\nh=a, list\n"},
      {user + "/Orvanix.ini", "[S]\na=user organisation\nb=user organisation\n"},
      {system1 + "/Orvanix/yosmera.ini", "[S]\nb=system1 application\nc=system1 application\nh=text\n"},
      {system2 + "/Orvanix/yosmera.ini", "[S]\nc=system2 application\nd=system2 application\n"},
      {system1 + "/Orvanix.ini", "[S]\nd=system1 organisation\ne=system1 organisation\n"},
      {system2 + "/Orvanix.ini", "[S]\ne=system2 organisation\nf=system2 organisation\n"},
  };
  for (const auto& [path, text] : files) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFileBytes(path, text);
  }
  ::setenv("XDG_CONFIG_HOME", user.c_str(), 1);
  ::setenv("XDG_CONFIG_DIRS", (system1 + "::" + system2).c_str(), 1);

  const std::vector<Key> keys{{"S", "a"}, {"S", "b"}, {"S", "c"}, {"S", "d"},
                              {"S", "e"}, {"S", "f"}, {"S", "h"}, {"S", "missing"}};
  test::QSettingsOracle expected(QStringLiteral("yosmera"));
  IniSettingsStore actual("yosmera");
  ExpectSameValues(expected, actual, keys);
  EXPECT_EQ(actual.ReadText("S", "e", ""), "system1 organisation");

  // Writes change the user's file of the application alone; a value removed there is found further
  // on again. (The file changes its size: QSettings takes a file of the same size and time as the
  // one it read for unchanged.)
  EXPECT_TRUE(actual.WriteText("S", "b", "written by the store"));
  EXPECT_TRUE(actual.RemoveValue("S", "h"));
  EXPECT_EQ(actual.ReadText("S", "h", ""), "text");
  test::QSettingsOracle reread(QStringLiteral("yosmera"));
  ExpectSameValues(reread, actual, keys);
  EXPECT_EQ(test::ReadFileBytes(files[0].first), "[S]\na=user application\nb=written by the store\n");
  for (std::size_t i = 1; i < files.size(); ++i) EXPECT_EQ(test::ReadFileBytes(files[i].first), files[i].second);
}

}  // namespace
}  // namespace yosmera
