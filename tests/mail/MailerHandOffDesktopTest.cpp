// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdlib>
#include <optional>
#include <string>

#include "mail/MailerHandOff.h"
#include "platform/linux/DesktopUrlOpener.h"
#include "support/PipeLine.h"
#include "support/TempFolder.h"

namespace yosmera {
namespace {

// The desktop's tools are stand-ins in a folder of their own, the only one on the search path.
class DesktopUrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // QGuiApplication on the xcb platform needs an X server, so without DISPLAY the test is
    // skipped rather than failed.
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display; ctest provides one";
    // Forces the X11 platform plugin, whatever the environment asks for.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Cleared so that no browser setting from the surrounding environment reaches the opener.
    unsetenv("BROWSER");
    unsetenv("DEFAULT_BROWSER");
  }

  static void Tool(const test::TempFolder& folder, const std::string& name, const std::string& script) {
    test::WriteFileBytes(folder.File(name), script);
    // Owner-only execute permission lets the script run as a program; a failed chmod ends only
    // this helper, not the calling test.
    ASSERT_EQ(chmod(folder.File(name).c_str(), 0700), 0);
  }

  // Opens the URL in an application of its own, so no launcher found before is remembered.
  static UrlOpenResult Open(const test::TempFolder& tools, const std::string& url) {
    // The tools folder becomes the whole search path, so a tool not written into it is simply not
    // found.
    setenv("PATH", tools.Path().c_str(), 1);
    int argc = 1;
    char name[] = "mailer_handoff_desktop_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    return DesktopUrlOpener().Open(url);
  }
};

TEST_F(DesktopUrlOpenerTest, HandsTheUrlUnchangedToTheLauncher) {
  test::TempFolder tools;
  const std::string pipe = tools.File("argument");
  // A FIFO lets the test read exactly the line the launcher wrote, without polling a file.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Open for writing too, so the launcher's write never waits for a reader.
  const int fd = open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  // The script writes its first argument and a line feed into the FIFO, so any change the opener
  // makes to the URL shows in what is read back.
  Tool(tools, "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + pipe + "'\n");

  MailerDraft draft;
  // Separators, a plus sign, reserved characters, non-ASCII text and line breaks all go into the
  // URL, so any re-encoding on the way would be seen.
  draft.to = "taro@example.jp;b+tag@example.jp";
  draft.cc = "cc@example.jp";
  draft.subject = "見積 & 契約 #2 100% 確認?";
  draft.text = "一行目 a=b\n二行目\n";
  const std::string url = BuildMailtoUrl(draft);
  EXPECT_EQ(Open(tools, url), UrlOpenResult::Opened);
  EXPECT_EQ(test::ReadPipeLine(fd), url);
  close(fd);
}

TEST_F(DesktopUrlOpenerTest, FailuresAreToldApartByTheSchemesAssociation) {
  // A launcher that exists but whose interpreter does not, so starting it fails.
  const std::string unstartable = "#!/nonexistent/interpreter\n";
  // An xdg-mime script that names a desktop entry, as for a scheme with an association; the next
  // one prints nothing and succeeds.
  const std::string associated = "#!/bin/sh\necho mail-program.desktop\n";
  const std::string unassociated = "#!/bin/sh\nexit 0\n";
  struct Case {
    const char* name;
    const std::string* launcher;  // nullptr: none on the path
    const std::string* query;
    UrlOpenResult expected;
  };
  // The result rests on the query alone: NoHandler with no association and HandlerFailed with one,
  // whether the launcher is missing or fails to start.
  const Case cases[] = {
      {"no tools at all", nullptr, nullptr, UrlOpenResult::NoHandler},
      {"no launcher, no association", nullptr, &unassociated, UrlOpenResult::NoHandler},
      {"no launcher, associated", nullptr, &associated, UrlOpenResult::HandlerFailed},
      {"launcher fails, no association", &unstartable, &unassociated, UrlOpenResult::NoHandler},
      {"launcher fails, associated", &unstartable, &associated, UrlOpenResult::HandlerFailed},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so no tool written for an earlier case stays on the path.
    test::TempFolder tools;
    if (c.launcher) Tool(tools, "xdg-open", *c.launcher);
    if (c.query) Tool(tools, "xdg-mime", *c.query);
    EXPECT_EQ(Open(tools, "mailto:a@x.jp?subject=S&body=B"), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace yosmera
