// SPDX-License-Identifier: GPL-3.0-or-later
// The notification test dialog as the user drives it: dates, OK, STOP, the power switch, Cancel
// and the close box, with the timer's ticks called directly.
#include "ui/SimulatorDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "FrontEndHarness.h"
#include "common/TextFile.h"
#include "platform/linux/IniSettingsStore.h"
#include "schedule/DueSearchTestSupport.h"
#include "schedule/ScheduleCsvReader.h"
#include "schedule/ScheduleCsvWriter.h"
#include "simulator/SimulationLogLines.h"
#include "support/ControllerFakes.h"
#include "support/FakeClock.h"
#include "support/FakeProcessLauncher.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"
#include "ui/DesktopFrontEnd.h"

namespace yosmera::test {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The dialog's controls by the names it gives them.
class Controls {
 public:
  explicit Controls(QWidget& dialog) : dialog_(dialog) {}

  template <class Widget>
  Widget* Find(const char* name) const {
    Widget* widget = dialog_.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QDateEdit* StartDate() const { return Find<QDateEdit>("startDate"); }
  QDateEdit* EndDate() const { return Find<QDateEdit>("endDate"); }
  QPlainTextEdit* LogView() const { return Find<QPlainTextEdit>("log"); }
  QString Log() const { return LogView()->toPlainText(); }
  QString HourText() const { return Find<QLabel>("hourText")->text(); }
  QPushButton* PowerSwitch() const { return Find<QPushButton>("powerSwitch"); }
  QTimer* Timer() const { return Find<QTimer>("simulationTimer"); }
  void Click(const char* button) const { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
  void SetDates(const QDate& start, const QDate& end) const {
    StartDate()->setDate(start);
    EndDate()->setDate(end);
  }

 private:
  QWidget& dialog_;
};

class SimulatorDialogTest : public ::testing::Test {
 protected:
  SimulatorDialogTest() {
    settings.notice.DailyTime = 540;
    dialog.show();
  }

  void Add(int day, int hour, int minute, const std::string& subject) {
    AddAppointment(table, At(2024, 6, day, hour, minute), JustTime, subject);
  }
  void Tick(int ticks) {
    for (int i = 0; i < ticks; ++i) dialog.OnSimulationTimer();
  }
  // Ticks until the simulation's timer stops, at most `limit` ticks.
  void TickToEnd(int limit = 24 * 40) {
    for (int i = 0; i < limit && controls.Timer()->isActive(); ++i) dialog.OnSimulationTimer();
    EXPECT_FALSE(controls.Timer()->isActive());
  }

  FakeClock clock{2024, 6, 5, 12, 0};
  ScheduleTable table{clock};
  Settings settings;
  FakePrompter prompter;
  SimulatorDialog dialog{nullptr, table, settings, prompter, clock.Now()};
  Controls controls{dialog};
};

// Both dates start at today. An end before the start, and a long range the user does not confirm,
// leave the log and the running simulation as they were.
TEST_F(SimulatorDialogTest, RefusedStartsLeaveTheRunningSimulationAlone) {
  Add(5, 1, 30, "早朝の予定");
  EXPECT_EQ(controls.StartDate()->date(), QDate(2024, 6, 5));
  EXPECT_EQ(controls.EndDate()->date(), QDate(2024, 6, 5));
  EXPECT_EQ(controls.HourText(), QString());
  EXPECT_FALSE(controls.Timer()->isActive());

  controls.Click("okButton");
  EXPECT_TRUE(controls.Timer()->isActive());
  EXPECT_EQ(controls.Timer()->interval(), 200);
  Tick(3);
  const QString log = controls.Log();
  ASSERT_TRUE(log.contains(QStringLiteral("0001 2024/06/05 01:30 [予定日時＿] 2024/06/05 01:30-xx:xx 早朝の予定")));

  struct Case {
    QDate end;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
  };
  const Case cases[] = {
      {QDate(2024, 6, 4), {kEndBeforeStartMessage}, {}},
      {QDate(2024, 7, 7), {}, {kLongRangeQuestion}},  // 32 days after the start
  };
  for (const Case& c : cases) {
    prompter = FakePrompter();
    prompter.answers = {false};
    controls.SetDates(QDate(2024, 6, 5), c.end);
    controls.Click("okButton");
    EXPECT_EQ(prompter.messages, c.messages);
    EXPECT_EQ(prompter.questions, c.questions);
    EXPECT_EQ(controls.Log(), log);
    EXPECT_EQ(controls.HourText(), QStringLiteral("2024年06月05日(水) 03時"));
    EXPECT_TRUE(controls.Timer()->isActive());
  }
  Tick(1);
  EXPECT_EQ(controls.HourText(), QStringLiteral("2024年06月05日(水) 04時"));
}

// STOP halts the run where it is; OK (here Enter in a date picker) starts again from the start
// date with an empty log.
TEST_F(SimulatorDialogTest, StopThenOkRestartsFromTheStartDate) {
  controls.SetDates(QDate(2024, 6, 3), QDate(2024, 6, 6));
  controls.Click("okButton");
  Tick(30);
  controls.Click("stopButton");
  EXPECT_FALSE(controls.Timer()->isActive());
  EXPECT_EQ(controls.HourText(), QStringLiteral("2024年06月04日(火) 06時"));
  EXPECT_EQ(controls.Log(), Q(DayBannerLine(At(2024, 6, 3)) + "0000 2024/06/03 09:00 日次処理の実行\n" +
                              DayBannerLine(At(2024, 6, 4)) + kForcedStopLine));

  QTest::keyClick(controls.StartDate(), Qt::Key_Return);
  EXPECT_TRUE(controls.Timer()->isActive());
  EXPECT_EQ(controls.Log(), Q(DayBannerLine(At(2024, 6, 3))));
  EXPECT_EQ(controls.HourText(), QStringLiteral("2024年06月03日(月) 00時"));
}

// The switch works while idle and while running; with the power off the clock runs on and the
// reminder of 10:00 waits for power-on at 12:00.
TEST_F(SimulatorDialogTest, PowerSwitchCaptionsAndLines) {
  Add(5, 10, 0, "会議");
  EXPECT_EQ(controls.PowerSwitch()->text(), QStringLiteral("電源OFF"));
  controls.Click("powerSwitch");
  EXPECT_EQ(controls.PowerSwitch()->text(), QStringLiteral("電源ON"));
  EXPECT_EQ(controls.Log(), Q(kPowerOffLine));
  controls.Click("powerSwitch");
  EXPECT_EQ(controls.PowerSwitch()->text(), QStringLiteral("電源OFF"));
  EXPECT_EQ(controls.Log(), Q(std::string(kPowerOffLine) + kPowerOnLine));

  controls.Click("okButton");
  Tick(8);
  controls.Click("powerSwitch");
  EXPECT_EQ(controls.PowerSwitch()->text(), QStringLiteral("電源ON"));
  Tick(4);
  EXPECT_EQ(controls.HourText(), QStringLiteral("2024年06月05日(水) 12時"));
  controls.Click("powerSwitch");
  EXPECT_EQ(controls.PowerSwitch()->text(), QStringLiteral("電源OFF"));
  TickToEnd();
  EXPECT_EQ(controls.Log(), Q(DayBannerLine(At(2024, 6, 5)) + kPowerOffLine + kPowerOnLine +
                              "0000 2024/06/05 12:00 日次処理の実行\n"
                              "0001 2024/06/05 12:00 [予定日時＿] 2024/06/05 10:00-xx:xx 会議\n" +
                              kFinishLine));
}

// Cancel, Escape and the close box each stop the simulation and close the dialog.
TEST_F(SimulatorDialogTest, CancelEscapeAndTheCloseBoxStopTheTimer) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"Cancel", [this] { controls.Click("cancelButton"); }},
      {"Escape", [this] { QTest::keyClick(&dialog, Qt::Key_Escape); }},
      {"close box", [this] { dialog.close(); }},
  };
  for (const auto& [name, close] : ways) {
    SCOPED_TRACE(name);
    dialog.show();
    controls.Click("okButton");
    ASSERT_TRUE(controls.Timer()->isActive());
    close();
    EXPECT_FALSE(controls.Timer()->isActive());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
}

// Each new day and the end of the run scroll the log to its end; in between, ticks only append, so
// the place the user scrolled to and the line they selected stay as they are.
TEST_F(SimulatorDialogTest, NewDayScrollsToTheEndAndTicksKeepTheUsersPlace) {
  for (int i = 0; i < 60; ++i) Add(5, 10, 0, "会議" + std::to_string(i));
  for (int i = 0; i < 5; ++i) Add(6, 2, 0, "早朝" + std::to_string(i));
  controls.SetDates(QDate(2024, 6, 5), QDate(2024, 6, 6));
  controls.Click("okButton");
  QScrollBar* scroll = controls.LogView()->verticalScrollBar();
  Tick(23);
  ASSERT_GT(scroll->maximum(), 10);
  EXPECT_EQ(scroll->value(), 0);
  Tick(1);
  EXPECT_TRUE(controls.Log().endsWith(Q(DayBannerLine(At(2024, 6, 6)))));
  EXPECT_EQ(scroll->value(), scroll->maximum());

  scroll->setValue(10);
  QTextCursor selection(controls.LogView()->document()->findBlockByNumber(12));
  selection.select(QTextCursor::LineUnderCursor);
  controls.LogView()->setTextCursor(selection);
  const QString selected = selection.selectedText();
  const QString before = controls.Log();
  Tick(3);
  EXPECT_TRUE(controls.Log().startsWith(before));
  EXPECT_TRUE(controls.Log().endsWith(QStringLiteral("2024/06/06 02:00-xx:xx 早朝4\n")));
  EXPECT_EQ(scroll->value(), 10);
  EXPECT_EQ(controls.LogView()->textCursor().selectedText(), selected);

  // The last day's lines and the end of the run come into sight when the run ends.
  TickToEnd();
  EXPECT_GT(scroll->maximum(), 10);
  EXPECT_EQ(scroll->value(), scroll->maximum());
}

// The dialog and yosmera-simulate replay one day of the same schedule file with the same settings
// file, with the power off from 07:00 to 09:00, and write the same log.
TEST(SimulatorDialogProgramTest, OneDayLogEqualsTheSimulateProgram) {
  const TempFolder home;
  const std::string settingsFile = home.File("config/Orvanix/yosmera.ini");
  std::filesystem::create_directories(home.File("config/Orvanix"));
  WriteFileBytes(settingsFile,
                 "[BaseSet]\n"
                 "DataAutoRead=1\n"
                 "[NoticeMathod]\n"
                 "DayScheduleTime=480\n"
                 "SendDayBefore=1\n"
                 "SendSetTime=1\n"
                 "SendSetTimeCount=30\n"
                 "SendNextWeekSchedule=1\n"
                 "WeekScheduleSendDay=5\n"
                 "SendNowDaySchedule=1\n");
  const std::string schedule = FixturePath("simulator/week.csv");

  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), Q(home.Path()));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Q(home.File("config")));
  environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), Q(home.File("no-system-config")));
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(Q(home.Path()));
  program.start(QStringLiteral(YOSMERA_SIMULATE_PROGRAM),
                {QStringLiteral("--from"), QStringLiteral("2024/06/07"), QStringLiteral("--to"),
                 QStringLiteral("2024/06/07"), QStringLiteral("--schedule"), Q(schedule), QStringLiteral("--power-off"),
                 QStringLiteral("2024/06/07 07:00-2024/06/07 09:00")});
  ASSERT_TRUE(program.waitForFinished(30000));
  ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  const std::string expected = program.readAllStandardOutput().toStdString();

  Settings settings;
  IniSettingsStore store = IniSettingsStore::AtPath(settingsFile);
  LoadSettings(store, home.Path(), settings);
  const FakeClock clock(2024, 6, 7, 12, 0);
  ScheduleTable table(clock);
  ASSERT_TRUE(ReadScheduleCsv(schedule, table, LoadMode::Replace).Succeeded());
  FakePrompter prompter;
  SimulatorDialog dialog(nullptr, table, settings, prompter, clock.Now());
  dialog.show();
  const Controls controls(dialog);
  controls.Click("okButton");
  for (int i = 0; i < 7; ++i) dialog.OnSimulationTimer();
  controls.Click("powerSwitch");
  for (int i = 0; i < 2; ++i) dialog.OnSimulationTimer();
  controls.Click("powerSwitch");
  for (int i = 0; i < 24 && controls.Timer()->isActive(); ++i) dialog.OnSimulationTimer();

  EXPECT_FALSE(controls.Timer()->isActive());
  EXPECT_NE(expected.find("[予定日＿＿] 2024/06/07 09:00-09:30 朝会"), std::string::npos) << expected;
  // Both end their lines with LF alone.
  EXPECT_EQ(controls.Log().toStdString(), expected);
}

// From the panel's command over the running program: the dialog opens modally on today with the
// live table, settings and prompter, and a whole simulation leaves the live sent marks and the send-state
// files in the work folder as they were.
TEST(SimulatorDialogFrontEndTest, OpensFromThePanelAndLeavesTheLiveSendStateAlone) {
  FrontEndHarness program;
  program.store.WriteInt(kNoticeSection, "DayScheduleTime", 420);
  program.Start();
  FakePrompter& prompter = program.prompter;
  ControllerState& state = *program.state;
  ASSERT_TRUE(WriteTextFile(program.work.File("plan.csv"),
                            std::string(kScheduleCsvHeader) +
                                "2026/12/14,13:00,14:00,\"打合せ\",\"\",1,0,0,0,0,0,0.00,,,00,,,,\n"
                                "2026/12/14,15:00,16:00,\"来客\",\"\",1,1,0,0,0,0,0.00,,,00,,,,\n")
                  .Ok());
  prompter.chosenFile = program.work.File("plan.csv");
  program.controller->OpenCommand(OpenMode::New);
  ASSERT_EQ(state.table.Count(), 2);
  ASSERT_TRUE(state.sendState.Files().StoreSentKinds(state.table, JustTime, 0));
  const auto snapshot = [&state] {
    std::vector<std::pair<std::string, std::filesystem::file_time_type>> files;
    for (const std::string& path : {state.sendState.Files().CopyPath(), state.sendState.Files().FlagPath()}) {
      files.emplace_back(ReadFileBytes(path), std::filesystem::last_write_time(path));
    }
    return files;
  };
  const auto before = snapshot();
  ASSERT_EQ(before[1].first.substr(0, 12), "0001\r\n0000\r\n");

  QString log;
  QTimer driver;
  driver.setSingleShot(true);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* dialog = dynamic_cast<SimulatorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    const Controls controls(*dialog);
    EXPECT_EQ(controls.StartDate()->date(), QDate(2026, 12, 14));
    // The program's own prompter answers for the dialog.
    controls.EndDate()->setDate(QDate(2026, 12, 13));
    controls.Click("okButton");
    EXPECT_EQ(prompter.messages, std::vector<std::string>{kEndBeforeStartMessage});
    controls.EndDate()->setDate(QDate(2026, 12, 14));
    controls.Click("okButton");
    for (int i = 0; i < 24 && controls.Timer()->isActive(); ++i) dialog->OnSimulationTimer();
    log = controls.Log();
    dialog->close();
  });
  driver.start(0);
  program.frontEnd->RunPanelCommand(PanelCommand::Simulation);

  EXPECT_EQ(log, QStringLiteral(" <<< 2026年12月14日に通知する予定を検索します。>>>\n"
                                "0000 2026/12/14 07:00 日次処理の実行\n"
                                "0002 2026/12/14 07:00 [予定日＿＿] 2026/12/14 15:00-16:00 来客\n"
                                "0001 2026/12/14 13:00 [予定日時＿] 2026/12/14 13:00-14:00 打合せ\n"
                                "0002 2026/12/14 15:00 [予定日時＿] 2026/12/14 15:00-16:00 来客\n"
                                " <<< 予定通知テストを終了します。>>>\n"));
  EXPECT_EQ(state.table.Record(0).SentKinds, JustTime);
  EXPECT_EQ(state.table.Record(1).SentKinds, 0);
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace yosmera::test
