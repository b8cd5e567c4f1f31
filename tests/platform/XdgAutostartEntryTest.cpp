// SPDX-License-Identifier: GPL-3.0-or-later
// The autostart entry: the desktop's own validator accepts it for program paths the Exec key
// must quote or escape, and an entry the desktop was told to ignore counts as off.
#include "platform/linux/XdgAutostartEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/TempFolder.h"

namespace yosmera {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// Five program paths, each with the Exec line it must produce: a plain path as it is, a space that
// needs double quotes, a dollar sign that inside quotes gets two backslashes before it (the C++
// literal doubles each one), a percent sign doubled outside quotes, and non-ASCII letters left as
// they are.
TEST(XdgAutostartEntry, ExecKeyQuotesWhatItMustAndTheEntryIsValid) {
  struct Case {
    const char* program;
    const char* exec;
  };
  const Case cases[] = {
      {"/usr/bin/yosmera", "Exec=/usr/bin/yosmera\n"},
      {"/opt/My Apps/yosmera", "Exec=\"/opt/My Apps/yosmera\"\n"},
      {"/opt/a$b/yosmera", "Exec=\"/opt/a\\\\$b/yosmera\"\n"},
      {"/opt/100%/yosmera", "Exec=/opt/100%%/yosmera\n"},
      {"/home/山田/bin/yosmera", "Exec=/home/山田/bin/yosmera\n"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const std::string path = folder.File("yosmera.desktop");
    XdgAutostartEntry entry(path, c.program);
    ASSERT_TRUE(entry.SetEnabled(true)) << c.program;
    const std::string text = ReadFileBytes(path);
    EXPECT_NE(text.find(c.exec), std::string::npos) << text;
    // std::system runs this through the shell; the single quotes keep a path with a space as one
    // argument, and 0 is the validator's success exit.
    const std::string validate = std::string(YOSMERA_DESKTOP_FILE_VALIDATE) + " '" + path + "'";
    EXPECT_EQ(std::system(validate.c_str()), 0) << text;
  }
}

TEST(XdgAutostartEntry, EntryTheDesktopIgnoresCountsAsOff) {
  TempFolder folder;
  // The autostart subfolder is not made here, so SetEnabled(true) has to make it.
  const std::string path = folder.File("autostart/yosmera.desktop");
  XdgAutostartEntry entry(path, "/usr/bin/yosmera");
  EXPECT_FALSE(entry.IsEnabled());
  EXPECT_TRUE(entry.SetEnabled(false));  // nothing to remove
  ASSERT_TRUE(entry.SetEnabled(true));
  EXPECT_TRUE(entry.IsEnabled());
  for (const char* line : {"Hidden=true", "X-GNOME-Autostart-enabled=false"}) {
    // Each pass overwrites the file with the normal entry text plus one of the two keys that tell
    // the desktop to skip the entry.
    WriteFileBytes(path, XdgAutostartEntry::EntryText("/usr/bin/yosmera") + line + "\n");
    EXPECT_FALSE(entry.IsEnabled()) << line;
  }
  EXPECT_TRUE(entry.SetEnabled(false));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(XdgAutostartEntry, FolderThatCannotBeMadeIsAFailure) {
  TempFolder folder;
  // A plain file named "plain" stands where a folder must be made, so the autostart folder cannot
  // be created under it.
  WriteFileBytes(folder.File("plain"), "");
  XdgAutostartEntry entry(folder.File("plain/autostart/yosmera.desktop"), "/usr/bin/yosmera");
  EXPECT_FALSE(entry.SetEnabled(true));
  EXPECT_FALSE(entry.IsEnabled());
}

}  // namespace
}  // namespace yosmera
