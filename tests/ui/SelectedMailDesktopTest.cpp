// SPDX-License-Identifier: GPL-3.0-or-later
// The selected-schedule dialog with the desktop's own URL opener on a real X display: a stand-in
// xdg-open first on the search path takes the URL as the mail program would, and Python's standard
// URL parser reads it back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/DesktopClipboard.h"
#include "platform/linux/DesktopUrlOpener.h"
#include "support/ControllerFakes.h"
#include "support/PipeLine.h"
#include "support/TempFolder.h"
#include "ui/SelectedMailDialog.h"
#include "views/ViewsTestSupport.h"

namespace yosmera::test {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The recipients and header fields of a mailto: URL as the standard library of Python reads them.
Fields DecodeWithPython(const std::string& url) {
  QProcess decoder;
  decoder.start(QStringLiteral(YOSMERA_PYTHON), {QStringLiteral(YOSMERA_MAILTO_DECODER), QString::fromStdString(url)});
  if (!decoder.waitForFinished(30000) || decoder.exitStatus() != QProcess::NormalExit || decoder.exitCode() != 0) {
    ADD_FAILURE() << "the decoder failed on " << url << ": " << decoder.readAllStandardError().toStdString();
    return {};
  }
  const QList<QByteArray> parts = decoder.readAllStandardOutput().split('\0');
  Fields fields;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    fields.emplace_back(parts[i].toStdString(), parts[i + 1].toStdString());
  }
  return fields;
}

class SelectedMailDesktopTest : public ViewsTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "needs the X platform; ctest runs it on an Xvfb of its own";
    }
    // The launcher writes the URL it was given into a pipe the test reads; opened for writing
    // too, so the launcher never waits for a reader.
    pipe_ = tools_.File("url");
    ASSERT_EQ(mkfifo(pipe_.c_str(), 0600), 0);
    fd_ = open(pipe_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd_, 0);
    WriteFileBytes(tools_.File("xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + pipe_ + "'\n");
    ASSERT_EQ(chmod(tools_.File("xdg-open").c_str(), 0700), 0);
    const char* path = std::getenv("PATH");
    setenv("PATH", (tools_.Path() + ":" + (path ? path : "")).c_str(), 1);
  }

  void TearDown() override {
    if (fd_ >= 0) close(fd_);
  }

  TempFolder tools_;
  std::string pipe_;
  int fd_ = -1;
};

TEST_F(SelectedMailDesktopTest, MailProgramReceivesExactlyTheIntendedMail) {
  Add(2027, 7, 2, 9, 0, "前日の予定");
  ScheduleRecord& meeting = Add(2027, 7, 3, 9, 5, "見積 & 契約 #2 100% 確認?");
  meeting.EndHour = 10;
  meeting.EndMinute = 30;
  meeting.Body = "一行目 a+b=c;d\n二行目 &cc=evil@z.jp #end";
  meeting.To = "taro@example.jp";
  meeting.Cc = "c+tag@example.jp";
  Settings settings;
  settings.notice.ToAddress = "hanako@example.jp; jiro@example.jp";
  settings.notice.BccAddress = "boss@example.jp";
  settings.notice.SubjectPrefix = "[予定]";
  settings.notice.SubjectWithStart = 0;
  settings.notice.BodyWithStart = 0;
  settings.mail.Signature = "署名";
  FakePrompter prompter;
  DesktopUrlOpener opener;
  DesktopClipboard clipboard;
  SelectedMailDialog dialog(nullptr, table_, settings, prompter, opener, clipboard);
  dialog.show();
  auto* number = dialog.findChild<QLineEdit*>(QStringLiteral("scheduleNumber"));
  auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
  ASSERT_TRUE(number && ok);

  QTest::keyClicks(number, QStringLiteral("2"));
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_TRUE(prompter.messages.empty());
  const std::optional<std::string> url = ReadPipeLine(fd_);
  ASSERT_TRUE(url.has_value()) << "the launcher was not started";

  const Fields expected = {
      {"to", "taro@example.jp"},
      {"to", "hanako@example.jp"},
      {"to", "jiro@example.jp"},
      {"cc", "c+tag@example.jp"},
      {"bcc", "boss@example.jp"},
      {"subject", "[予定] 見積 & 契約 #2 100% 確認?"},
      {"body", "一行目 a+b=c;d\r\n二行目 &cc=evil@z.jp #end\r\n署名\r\n"},
  };
  EXPECT_EQ(DecodeWithPython(*url), expected);
}

}  // namespace
}  // namespace yosmera::test
