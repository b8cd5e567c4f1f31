// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop windows over a controller with fake services: what the user sees after each step.
#include "ui/DesktopFrontEnd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "FrontEndHarness.h"
#include "common/TextFile.h"
#include "schedule/ScheduleCsvWriter.h"
#include "support/FakeClock.h"
#include "support/FakeProcessLauncher.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"
#include "ui/RgbColor.h"
#include "views/StatusColours.h"

namespace yosmera::test {
namespace {

class DesktopFrontEndTest : public ::testing::Test, public FrontEndHarness {
 protected:
  // A day recipient and a sender are stored before the windows are built, so the notification
  // commands have addresses to use.
  DesktopFrontEndTest() {
    store.WriteText(kNoticeSection, "DaySendMailToAddress", "day@example.jp");
    store.WriteText(kMailSection, "FromAddress", "me@example.jp");
    Start();
  }
  using FrontEndHarness::Run;

  // A schedule file with one appointment today at 13:00, chosen in the next file chooser.
  void ChooseScheduleWithOneAppointment() {
    const std::string path = work.File("plan.csv");
    // The row's date is the clock's day, 2026/12/14, with the appointment from 13:00 to 14:00.
    ASSERT_TRUE(WriteTextFile(path, std::string(kScheduleCsvHeader) +
                                        "2026/12/14,13:00,14:00,\"打合せ\",\"\",1,0,0,0,0,0,0.00,,,00,,,,\n")
                    .Ok());
    // The next file chooser the prompter shows answers with this path.
    prompter.chosenFile = path;
  }

  QAction* TrayAction(const QString& text) {
    // findChildren searches the whole menu, submenus included, and the first action with exactly
    // this text wins.
    for (QAction* action : frontEnd->Tray().Menu()->findChildren<QAction*>()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }
};

TEST_F(DesktopFrontEndTest, WithATrayCloseAndEscapeHideAndBringThePictureBack) {
  MainWindow& main = frontEnd->Main();
  Run(3);
  // The offscreen platform has no tray, so the test tells the window there is one and hands it the
  // tray's menu.
  main.SetTrayAvailable(true, frontEnd->Tray().Menu());
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  main.SelectTopMenu(kTopMenuFile);
  EXPECT_FALSE(main.PictureShown());
  // With a top menu open the picture is hidden and slot 6 is shown.
  EXPECT_TRUE(main.SlotVisible(6));

  // With a tray, Escape hides the window, closes the menu, shows the picture again and hides the
  // slots.
  QTest::keyClick(&main, Qt::Key_Escape);
  EXPECT_FALSE(main.isVisible());
  EXPECT_TRUE(main.PictureShown());
  EXPECT_EQ(main.Menu().TopMenu(), kTopMenuNone);
  EXPECT_FALSE(main.SlotVisible(1));

  main.SelectTopMenu(kTopMenuNotify);
  // Closing the window does the same as Escape.
  main.close();
  EXPECT_FALSE(main.isVisible());
  EXPECT_EQ(main.Menu().TopMenu(), kTopMenuNone);
  EXPECT_TRUE(main.PictureShown());
}

// The offscreen platform has no notification area, as plain desktops without an extension.
TEST_F(DesktopFrontEndTest, WithoutATrayTheWindowStaysReachable) {
  MainWindow& main = frontEnd->Main();
  // The splash keeps the window visible before any timer has run.
  EXPECT_TRUE(main.isVisible());  // the splash
  Run(3);
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  EXPECT_TRUE(main.isVisible());
  QPushButton* quickButton = nullptr;
  for (QPushButton* button : main.findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("クイック表示(&Q)")) quickButton = button;
  }
  ASSERT_NE(quickButton, nullptr);
  EXPECT_TRUE(quickButton->isVisible());
  quickButton->click();
  EXPECT_TRUE(frontEnd->QuickDisplay().isVisible());

  main.close();
  // Without a tray, closing only minimises, so the window stays on the desktop.
  EXPECT_TRUE(main.isVisible());
  EXPECT_TRUE(main.isMinimized());
}

TEST_F(DesktopFrontEndTest, StatusLabelsFollowRunMailAndDataState) {
  MainWindow& main = frontEnd->Main();
  Run(3);
  // A label shows on as bright blue and off as light cyan; label 0 is the run state, 1 the mail
  // and 2 the data.
  const QColor on = ToQColor(kBrightBlue);
  const QColor off = ToQColor(kLightCyan);
  EXPECT_EQ(main.StatusText(0), QStringLiteral("スケジュール停止中"));
  EXPECT_EQ(main.StatusColour(0), off);
  EXPECT_EQ(main.StatusColour(1), off);
  EXPECT_EQ(main.StatusColour(2), off);

  controller->StartStopCommand();
  EXPECT_EQ(main.StatusText(0), QStringLiteral("スケジュール動作中"));
  EXPECT_EQ(main.StatusColour(0), on);

  ChooseScheduleWithOneAppointment();
  controller->OpenCommand(OpenMode::New);
  EXPECT_EQ(main.StatusText(2), QStringLiteral("予定データ有り"));
  EXPECT_EQ(main.StatusColour(2), on);

  // Sending today's mail starts a process through the launcher; the mail label stays on while it
  // runs.
  controller->NotifyCommand(Period::Today);
  EXPECT_EQ(main.StatusText(1), QStringLiteral("メール送信中"));
  EXPECT_EQ(main.StatusColour(1), on);
  // Every launched process ends with status 0, and two more seconds let the controller see it and
  // clear the mail label.
  launcher.EndAll(0);
  Run(2);
  EXPECT_EQ(main.StatusText(1), QString());
  EXPECT_EQ(main.StatusColour(1), off);
}

TEST_F(DesktopFrontEndTest, EachReportCommandReplacesTheReport) {
  Run(3);
  QAction* today = TrayAction(QStringLiteral("今日の予定(&D)"));
  QAction* tomorrow = TrayAction(QStringLiteral("明日の予定(&X)"));
  ASSERT_NE(today, nullptr);
  ASSERT_NE(tomorrow, nullptr);
  TextWindow& report = frontEnd->ReportWindow();
  // Until a report is shown, the window carries the general report title.
  EXPECT_EQ(report.windowTitle(), QStringLiteral("Yosmera - レポート表示"));

  today->trigger();
  EXPECT_TRUE(report.isVisible());
  EXPECT_EQ(report.windowTitle(), QStringLiteral("Yosmera - 予定表示"));
  // No schedule has been read yet, so the report holds no appointment.
  EXPECT_FALSE(report.Text().contains(QStringLiteral("打合せ")));

  ChooseScheduleWithOneAppointment();
  controller->OpenCommand(OpenMode::New);
  today->trigger();
  EXPECT_TRUE(report.Text().contains(QStringLiteral("今日の予定(2026/12/14)")));
  EXPECT_TRUE(report.Text().contains(QStringLiteral("打合せ")));
  // Tomorrow is 12/15, where the file has nothing; the appointment vanishes, so each command
  // replaces the text rather than adding to it.
  tomorrow->trigger();
  EXPECT_TRUE(report.Text().contains(QStringLiteral("明日の予定(2026/12/15)")));
  EXPECT_FALSE(report.Text().contains(QStringLiteral("打合せ")));
}

TEST_F(DesktopFrontEndTest, QuickDisplayAndLogWindowShowTheLatestState) {
  Run(3);
  ChooseScheduleWithOneAppointment();
  controller->OpenCommand(OpenMode::New);
  frontEnd->ShowQuickDisplay();
  TextWindow& quick = frontEnd->QuickDisplay();
  // With no stored place, the quick display opens at (2, 2).
  EXPECT_EQ(quick.pos(), QPoint(2, 2));
  EXPECT_TRUE(quick.Text().startsWith(QStringLiteral("今日の予定(2026/12/14)")));
  EXPECT_TRUE(quick.Text().contains(QStringLiteral("\n13:00-14:00 打合せ")));
  // The status line starts with the time of the newest log line.
  EXPECT_TRUE(quick.Status().startsWith(QStringLiteral("08:00:03 "))) << quick.Status().toStdString();

  frontEnd->ShowLog();
  EXPECT_TRUE(frontEnd->LogWindow().Text().contains(QStringLiteral("スケジュール通知を起動しました。")));
  QAction* exit = TrayAction(QStringLiteral("終了(&X)"));
  ASSERT_NE(exit, nullptr);
  exit->trigger();
  EXPECT_EQ(exits, 1);
}

// A failed reminder reaches the desktop's notification service under the reminder's key, urgent
// only when it is given up; the tray icon carries the mark and the tooltip names it until the
// user clicks the icon or opens the log.
TEST_F(DesktopFrontEndTest, AFailedMailIsNotifiedAndMarkedOnTheTrayUntilSeen) {
  Run(3);
  // The fields are key, title, appointment, error and what follows; the body joins the last three
  // with newlines, and a true last field, a reminder that will be sent again, makes the notice not
  // critical.
  frontEnd->ReportMailFailure({"k1", "スケジュールの送信に失敗しました", "12/14 13:00 打合せ",
                               "SMTPサーバーとの通信に失敗しました：Couldn't connect to server",
                               "送信出来なかったため13:05に再送信します", true});
  ASSERT_EQ(notifier.notices.size(), 1u);
  const DesktopNotice& notice = notifier.notices[0];
  EXPECT_EQ(notice.key, "k1");
  EXPECT_EQ(notice.title, "スケジュールの送信に失敗しました");
  EXPECT_EQ(notice.body,
            "12/14 13:00 打合せ\nSMTPサーバーとの通信に失敗しました：Couldn't connect to server\n"
            "送信出来なかったため13:05に再送信します");
  EXPECT_FALSE(notice.critical);
  EXPECT_TRUE(frontEnd->Tray().ShowsFailure());
  const std::string tip = frontEnd->Tray().ToolTip().toStdString();
  // The library's long text is cut: the tooltip stays narrow.
  EXPECT_NE(tip.find("送信失敗：12/14 13:00 打合せ\nSMTPサーバーとの通信に失敗しました：Couldn't connect to…"),
            std::string::npos)
      << tip;

  frontEnd->ShowLog();
  // Opening the log counts as seeing the failure and clears the mark.
  EXPECT_FALSE(frontEnd->Tray().ShowsFailure());
  // This reminder was given up, so the last field is false, the notice is critical and the tray is
  // marked again.
  frontEnd->ReportMailFailure({"k1", "スケジュールの送信に失敗しました", "12/14 13:00 打合せ", "refused",
                               "再送信を3回行いましたが送信出来ませんでした", false});
  EXPECT_TRUE(notifier.notices.back().critical);
  EXPECT_TRUE(frontEnd->Tray().ShowsFailure());
}

// The tooltip names the program, the run state and the next reminder to go out.
TEST_F(DesktopFrontEndTest, TheTrayTooltipTellsTheRunStateAndTheNextReminder) {
  Run(3);
  EXPECT_EQ(frontEnd->Tray().ToolTip().toStdString(),
            "Yosmera スケジュール通知\nスケジュール停止中\n次の通知：有りません");
  ChooseScheduleWithOneAppointment();
  // The panel's open command reads the chosen file, as OpenCommand does.
  frontEnd->RunPanelCommand(PanelCommand::OpenNew);
  controller->StartStopCommand();
  EXPECT_EQ(frontEnd->Tray().ToolTip().toStdString(),
            "Yosmera スケジュール通知\nスケジュール動作中\n次の通知：12/14 13:00 打合せ");
}

// No browser takes the help page: the box says so and offers the program's own window.
TEST_F(DesktopFrontEndTest, HelpWithoutABrowserOpensInTheProgramsOwnWindow) {
  WriteFileBytes(work.File("help.html"),
                 "<html><head><meta charset=\"utf-8\"></head><body><h1>ヘルプの見出し</h1></body></html>");
  // The browser is reported missing; the first question is declined and the second accepted.
  urls.result = UrlOpenResult::NoHandler;
  prompter.answers = {false, true};
  frontEnd->RunPanelCommand(PanelCommand::Help);
  EXPECT_EQ(frontEnd->Help(), nullptr);  // declined
  frontEnd->RunPanelCommand(PanelCommand::Help);
  ASSERT_EQ(prompter.questions.size(), 2u);
  // The second question names the help file's path between the two sentences.
  EXPECT_EQ(prompter.questions[1], "ヘルプを表示できません。ブラウザを起動できませんでした。\n\n" +
                                       work.File("help.html") +
                                       "\n\nヘルプをこのプログラムのウィンドウで表示しますか？");
  ASSERT_NE(frontEnd->Help(), nullptr);
  EXPECT_TRUE(frontEnd->Help()->isVisible());
  EXPECT_TRUE(frontEnd->Help()->toPlainText().contains(QStringLiteral("ヘルプの見出し")));
}

}  // namespace
}  // namespace yosmera::test
