// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/IniSettingsStore.h"

#include <gtest/gtest.h>

#include "settings/Settings.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::FilePermissions;
using test::TempFolder;
using test::WriteFileBytes;

TEST(IniSettingsStore, SettingsRoundTripThroughAnOwnerOnlyFile) {
  TempFolder folder;
  const std::string path = folder.File("conf/Orvanix/yosmera.ini");
  Settings saved;
  {
    auto store = IniSettingsStore::AtPath(QString::fromStdString(path));
    LoadSettings(*store, folder.Path(), saved);
    saved.base.TempDir = folder.Path();
    saved.mail.SmtpServer = "mail.example.jp";
    saved.mail.SmtpServerPort = 587;
    saved.mail.SmtpPass = "p,a=s\"s";
    saved.mail.Name = "山田, 太郎";
    saved.notice.SubjectHed = "";
    saved.notice.DayScheduleTime = -1;
    SaveSettings(*store, {.base = true, .mail = true}, saved);
  }
  EXPECT_EQ(FilePermissions(path), 0600u);

  auto store = IniSettingsStore::AtPath(QString::fromStdString(path));
  Settings loaded;
  LoadSettings(*store, "/elsewhere", loaded);
  EXPECT_EQ(loaded.base.TempDir, folder.Path());
  EXPECT_EQ(loaded.mail.SmtpServer, "mail.example.jp");
  EXPECT_EQ(loaded.mail.SmtpServerPort, 587);
  EXPECT_EQ(loaded.mail.SmtpPass, "p,a=s\"s");
  EXPECT_EQ(loaded.mail.Name, "山田, 太郎");
  EXPECT_EQ(loaded.notice.SubjectHed, "");
  EXPECT_EQ(loaded.notice.DayScheduleTime, -1);
  EXPECT_EQ(FilePermissions(path), 0600u);  // a rewrite keeps the file owner-only
}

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
  auto store = IniSettingsStore::AtPath(QString::fromStdString(path));
  Settings s;
  LoadSettings(*store, folder.Path(), s);
  EXPECT_EQ(s.notice.DayScheduleTime, 540);
  EXPECT_EQ(s.notice.SendSetTimeCount, 45);
  EXPECT_EQ(s.notice.WeekScheduleSendDay, 5);
  EXPECT_EQ(s.base.AutoStart, 2);
}

TEST(IniSettingsStore, IntegersAreThirtyTwoBitWords) {
  TempFolder folder;
  const std::string path = folder.File("words.ini");
  WriteFileBytes(path, "[S]\nbig=4294967295\ntoo_big=4294967296\nneg=-5\n");
  auto store = IniSettingsStore::AtPath(QString::fromStdString(path));
  EXPECT_EQ(store->ReadInt("S", "big", 0), -1);
  EXPECT_EQ(store->ReadInt("S", "too_big", 9), 9);
  EXPECT_EQ(store->ReadInt("S", "neg", 0), -5);
  EXPECT_EQ(store->ReadText("S", "missing", "dflt"), "dflt");
}

}  // namespace
}  // namespace yosmera
