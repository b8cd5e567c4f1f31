// SPDX-License-Identifier: GPL-3.0-or-later
// What a desktop user expects of any program: windows that come back where they were left, the
// standard keys, one key per mnemonic, a usable panel without a notification area, and dialogs
// that block only their own window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "FrontEndHarness.h"
#include "Mnemonics.h"
#include "common/StoredNames.h"
#include "common/TextFile.h"
#include "schedule/ScheduleCsvWriter.h"
#include "views/FirstSteps.h"

namespace yosmera::test {
namespace {

class DesktopConventionsTest : public ::testing::Test, public FrontEndHarness {
 protected:
  // Each test begins on the harness's settings; a later Start rebuilds the windows and the
  // controller on what the store holds by then.
  DesktopConventionsTest() { Start(); }
  using FrontEndHarness::Run;

  // Returns the first tool button of the main window with exactly this text, or null when there is
  // none.
  QToolButton* PanelButton(const QString& text) {
    for (QToolButton* button : frontEnd->Main().findChildren<QToolButton*>()) {
      if (button->text() == text) return button;
    }
    return nullptr;
  }
};

TEST_F(DesktopConventionsTest, WindowsComeBackWhereTheyWereLeft) {
  // Three seconds of timers fire before the windows are used.
  Run(3);
  frontEnd->ShowLog();
  TextWindow& log = frontEnd->LogWindow();
  log.move(120, 80);
  log.resize(500, 300);
  log.close();
  // Closing the log window stores its place as x,y,width,height.
  EXPECT_EQ(store.ReadText(kWindowPlacesSection, ini::kLogWindowPlace, ""), "120,80,500,300");

  frontEnd->ShowQuickDisplay();
  frontEnd->QuickDisplay().move(300, 200);
  // The quick display is still open, so its place is stored by StoreWindowPlaces and not by a
  // close.
  frontEnd->StoreWindowPlaces();  // the program ends with the quick display open

  // Start rebuilds everything on the same store, as the next run of the program would.
  Start();
  Run(3);
  frontEnd->ShowLog();
  EXPECT_EQ(frontEnd->LogWindow().pos(), QPoint(120, 80));
  EXPECT_EQ(frontEnd->LogWindow().size(), QSize(500, 300));
  frontEnd->ShowQuickDisplay();
  EXPECT_EQ(frontEnd->QuickDisplay().pos(), QPoint(300, 200));
}

TEST_F(DesktopConventionsTest, APlaceOffEveryScreenOrUnreadableIsNotTaken) {
  // Each value must be refused: too far right and down, too far left, zero width, three fields
  // only, and fields that are not numbers.
  for (const char* stored : {"5000,4000,400,300", "-900,10,400,300", "10,10,0,300", "10,10,400", "a,b,c,d"}) {
    store.WriteText(kWindowPlacesSection, ini::kQuickDisplayPlace, stored);
    Start();
    Run(3);
    frontEnd->ShowQuickDisplay();
    // A refused place leaves the quick display at its default of (2, 2).
    EXPECT_EQ(frontEnd->QuickDisplay().pos(), QPoint(2, 2)) << stored;
  }
}

TEST_F(DesktopConventionsTest, StandardKeysHelpExitAndClose) {
  Run(3);
  MainWindow& main = frontEnd->Main();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  QTest::keyClick(&main, Qt::Key_F1);
  ASSERT_EQ(prompter.messages.size(), 1U);
  // rfind at position 0 checks that the message starts with this text, so the message may go on,
  // for instance with the path searched.
  EXPECT_EQ(prompter.messages[0].rfind("ヘルプファイルが見つかりません。", 0), 0U) << prompter.messages[0];

  // Ctrl+W and Escape must each close the report window; it is shown again before each key.
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_W, Qt::ControlModifier}, std::pair{Qt::Key_Escape, Qt::NoModifier}}) {
    frontEnd->ShowReport(Period::Today);
    TextWindow& report = frontEnd->ReportWindow();
    report.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&report));
    QTest::keyClick(&report, key, modifiers);
    EXPECT_FALSE(report.isVisible()) << key;
  }

  frontEnd->ShowLog();
  frontEnd->LogWindow().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frontEnd->LogWindow()));
  QTest::keyClick(&frontEnd->LogWindow(), Qt::Key_Q, Qt::ControlModifier);  // from any window
  EXPECT_EQ(exits, 1);
}

TEST_F(DesktopConventionsTest, NoTwoCommandsOfThePanelShareAKey) {
  Run(3);
  // Notification is started first, so the menus are checked in the running state.
  controller->StartStopCommand();
  ASSERT_TRUE(controller->IsRunning());
  for (const std::uint16_t top : {kTopMenuFile, kTopMenuView, kTopMenuNotify, kTopMenuTools, kTopMenuHelp}) {
    frontEnd->Main().SelectTopMenu(top);
    // MnemonicClashes yields an empty string when no two commands of the open menu share a key.
    EXPECT_EQ(MnemonicClashes(frontEnd->Main()), QString()) << top;
  }
}

// The offscreen platform has no notification area.
TEST_F(DesktopConventionsTest, WithoutATrayThePanelOffersTheTrayCommands) {
  Run(3);
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  QToolButton* reports = PanelButton(QStringLiteral("予定表示"));
  QToolButton* log = PanelButton(QStringLiteral("ログ表示"));
  QToolButton* exit = PanelButton(QStringLiteral("終了"));
  ASSERT_NE(reports, nullptr);
  ASSERT_NE(log, nullptr);
  ASSERT_NE(exit, nullptr);
  EXPECT_TRUE(reports->isVisible());
  ASSERT_NE(reports->menu(), nullptr);
  EXPECT_EQ(reports->menu()->actions().size(), 6);  // four days and weeks, a separator, the day after

  log->click();
  EXPECT_TRUE(frontEnd->LogWindow().isVisible());
  exit->click();
  EXPECT_EQ(exits, 1);
}

// A new user sees what to do first; once a sender is set and the schedule file can be read, the
// program starts in the notification area as before.
TEST_F(DesktopConventionsTest, TheFirstStepsShowUntilASenderAndAScheduleFileAreSet) {
  Run(3);
  MainWindow& main = frontEnd->Main();
  EXPECT_TRUE(main.FirstStepsShown());
  EXPECT_TRUE(main.isVisible());
  for (QPushButton* button : main.findChildren<QPushButton*>()) {
    // The first-steps start button starts notification.
    if (button->text() == QString::fromUtf8(kFirstStepStart)) button->click();
  }
  EXPECT_TRUE(controller->IsRunning());

  store.WriteText(kMailSection, "FromAddress", "me@example.jp");
  Start();
  Run(3);
  // A sender alone does not end the first steps.
  EXPECT_TRUE(frontEnd->Main().FirstStepsShown()) << "no schedule file yet";

  const std::string schedule = work.File("plan.csv");
  // A file holding only the CSV header counts as a readable schedule file.
  ASSERT_TRUE(WriteTextFile(schedule, kScheduleCsvHeader).Ok());
  store.WriteText(kBaseSection, "ScheduleFile", schedule);
  Start();
  Run(3);
  EXPECT_FALSE(frontEnd->Main().FirstStepsShown());
}

TEST_F(DesktopConventionsTest, DialogsBlockOnlyTheirOwnWindow) {
  Run(3);
  Qt::WindowModality dataDisplay = Qt::NonModal;
  // The data display blocks RunPanelCommand in its own loop; the timer reads its modality from
  // inside that loop and closes it.
  QTimer::singleShot(0, [&dataDisplay] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    dataDisplay = dialog->windowModality();
    dialog->close();
  });
  frontEnd->RunPanelCommand(PanelCommand::ShowData);
  // WindowModal blocks only the dialog's parent window, where ApplicationModal would block every
  // window.
  EXPECT_EQ(dataDisplay, Qt::WindowModal);
}

}  // namespace
}  // namespace yosmera::test
