// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <utility>

#include "controller/ControllerHarness.h"
#include "support/TempFolder.h"

namespace yosmera::test {
namespace {

using FileCommandsTest = ControllerHarness;
using ::testing::ElementsAre;

TEST_F(FileCommandsTest, OpenNewReplacesTheTableAndRemembersTheFile) {
  Start();
  AddAppointment(20, 9, 0, "古い予定");
  const std::string path = WriteSchedule("new.csv", {Line(21, "10:00", "会議"), Line(22, "11:00", "打合せ")});
  prompter.chosenFile = path;
  controller->OpenCommand(OpenMode::New);
  // One chooser with the New title, and no message box because the file held data.
  EXPECT_THAT(prompter.chooserTitles, ElementsAre("新規ファイルを開く"));
  EXPECT_EQ(Log().back(), "新規スケジュールデータを読み込みました。(" + path + ")");
  ASSERT_EQ(Table().Count(), 2);
  EXPECT_EQ(Table().Record(0).Subject, "会議");
  EXPECT_EQ(controller->CurrentScheduleFile(), path);
  EXPECT_EQ(view.dataLabel, "予定データ有り");
  EXPECT_TRUE(prompter.messages.empty());
  // The table before the load went to the backup; the new state was saved.
  EXPECT_NE(ReadFileBytes(work.File("ScheduleBackupData.csv")).find("\x8c\xc3\x82\xa2"), std::string::npos);  // 古い
  EXPECT_NE(ReadFileBytes(work.File("$$$_ScheduleSaveData.csv")).find("\x89\xef\x8b\x63"), std::string::npos);  // 会議
}

// The choosers open where the user's schedule files are, not in the program's current folder.
TEST_F(FileCommandsTest, ChoosersStartInTheFolderOfTheCurrentScheduleFile) {
  Start();
  // The file is copied into a subfolder so that its folder differs from the work folder the first
  // chooser saw.
  const std::filesystem::path folder = std::filesystem::path(work.Path()) / "予定";
  std::filesystem::create_directory(folder);
  const std::string path = (folder / "new.csv").string();
  std::filesystem::copy_file(WriteSchedule("new.csv", {Line(21, "10:00", "会議")}), path);
  prompter.chosenFile = path;
  controller->OpenCommand(OpenMode::New);
  prompter.chosenFile.reset();
  controller->SaveAsCommand();
  controller->OpenCommand(OpenMode::Add);
  // The first chooser comes before any file is current. The save chooser and the Add chooser both
  // open in the folder of the file just loaded, even though the save was cancelled.
  ASSERT_EQ(prompter.chooserFolders.size(), 3U);
  EXPECT_NE(prompter.chooserFolders[0], folder.string());
  EXPECT_EQ(prompter.chooserFolders[1], folder.string());
  EXPECT_EQ(prompter.chooserFolders[2], folder.string());
}

TEST_F(FileCommandsTest, DataErrorInLineFiveLeavesTheTableAsItWas) {
  Start();
  AddAppointment(20, 9, 0, "既存");
  const std::string path =
      WriteSchedule("bad.csv", {Line(21, "10:00", "一"), Line(22, "10:00", "二"), Line(23, "10:00", "三"),
                                "2026/12/24,25:00,,\"壊れた\",\"\",1,0,0,0,0,0,0.00,,,00,,,,"});
  prompter.chosenFile = path;
  for (const OpenMode mode : {OpenMode::New, OpenMode::Add, OpenMode::Update}) {
    prompter.messages.clear();
    controller->OpenCommand(mode);
    const auto log = Log();
    // A substring match is used because the text before it names the mode, and that differs from
    // mode to mode.
    EXPECT_NE(log[log.size() - 3].find("読み込みに失敗しました。(" + path + ")"), std::string::npos);
    EXPECT_EQ(log[log.size() - 2], "スケジュールデータエラー　行番号=5");
    EXPECT_EQ(log.back(), "開始時刻が範囲外です。(00:00～23:59)");
    // The box names the file, the line and what is wrong in it.
    EXPECT_THAT(prompter.messages, ElementsAre("スケジュールデータにエラーが有ります。\n\n" + path +
                                               "\n行番号=5\n開始時刻が範囲外です。(00:00～23:59)"));
    ASSERT_EQ(Table().Count(), 1);
    EXPECT_EQ(Table().Record(0).Subject, "既存");
  }
  // No failed open made the file current.
  EXPECT_EQ(controller->CurrentScheduleFile(), "");
}

TEST_F(FileCommandsTest, AFileWithOnlyTheHeaderEmptiesTheTable) {
  Start();
  AddAppointment(20, 9, 0, "既存");
  prompter.chosenFile = WriteSchedule("empty.csv", {});
  controller->OpenCommand(OpenMode::New);
  // A file with only the header still loads and is logged as loaded, but the user is warned and
  // the file is not kept as current.
  EXPECT_EQ(Log().back(), "新規スケジュールデータを読み込みました。(" + *prompter.chosenFile + ")");
  EXPECT_THAT(prompter.messages, ElementsAre("スケジュールデータが有りません。"));
  EXPECT_EQ(Table().Count(), 0);
  EXPECT_EQ(view.dataLabel, "予定データ無し");
  EXPECT_EQ(controller->CurrentScheduleFile(), "");
}

TEST_F(FileCommandsTest, CancelledChooserChangesNothing) {
  Start();
  const std::size_t before = Log().size();
  controller->OpenCommand(OpenMode::Add);
  controller->SaveAsCommand();
  // Both choosers come back empty, so nothing is logged and no backup is written; the backup is
  // made only once a file is chosen.
  EXPECT_EQ(Log().size(), before);
  EXPECT_FALSE(std::filesystem::exists(work.File("ScheduleBackupData.csv")));
}

TEST_F(FileCommandsTest, AddTwiceKeepsOneRecordAndUpdateDropsWhatTheFileLacks) {
  Start();
  const std::string both = WriteSchedule("both.csv", {Line(21, "10:00", "会議"), Line(22, "11:00", "打合せ")});
  prompter.chosenFile = both;
  controller->OpenCommand(OpenMode::Add);
  // Marking the first record as sent shows whether the second Add merges into it or appends a
  // fresh copy.
  Table().RecordToChange(0).SentKinds = 1;
  controller->OpenCommand(OpenMode::Add);
  ASSERT_EQ(Table().Count(), 2);
  EXPECT_EQ(Table().Record(0).SentKinds, 1);

  prompter.chosenFile = WriteSchedule("one.csv", {Line(21, "10:00", "会議")});
  // Update keeps the matching record with its SentKinds and drops the one the file no longer has.
  controller->OpenCommand(OpenMode::Update);
  EXPECT_EQ(Log().back(), "更新スケジュールデータを読み込みました。(" + *prompter.chosenFile + ")");
  ASSERT_EQ(Table().Count(), 1);
  EXPECT_EQ(Table().Record(0).Subject, "会議");
  EXPECT_EQ(Table().Record(0).SentKinds, 1);
}

TEST_F(FileCommandsTest, SaveCommands) {
  Start();
  // With no current file, the overwrite only reports that nothing is named to save to.
  controller->SaveOverwriteCommand();
  EXPECT_THAT(prompter.messages, ElementsAre("保存するファイルの指定が有りません。"));

  AddAppointment(21, 10, 0, "会議");
  const std::string path = work.File("saved.csv");
  prompter.chosenFile = path;
  controller->SaveAsCommand();
  EXPECT_EQ(Log().back(), "スケジュールデータ(" + path + ")を保存しました。");
  EXPECT_EQ(controller->CurrentScheduleFile(), path);
  EXPECT_NE(ReadFileBytes(path).find("2026/12/21,10:00,11:00,\"\x89\xef\x8b\x63\""), std::string::npos);

  // A declined question leaves the last log line from the save as. The next overwrite has no
  // queued answer, so it counts as OK and goes ahead.
  prompter.answers = {false};
  controller->SaveOverwriteCommand();
  EXPECT_EQ(prompter.questions.back(), "スケジュールファイル(" + path + ")を更新しますか？");
  EXPECT_EQ(Log().back(), "スケジュールデータ(" + path + ")を保存しました。");
  controller->SaveOverwriteCommand();
  EXPECT_EQ(Log().back(), "スケジュールデータを上書き保存しました。。(" + path + ")");

  // Saving over an existing file asks first; declined, the file stays as it was.
  const std::string before = ReadFileBytes(path);
  Table().RecordToChange(0).Subject = "変更";
  prompter.answers = {false};
  controller->SaveAsCommand();
  EXPECT_EQ(prompter.questions.back(), path + " は既に有ります。\n\n置き換えますか？");
  EXPECT_EQ(ReadFileBytes(path), before);
  controller->SaveAsCommand();
  EXPECT_NE(ReadFileBytes(path), before);

  // The path lies under a missing folder, so there is no file to replace and no question. The
  // system's error text is logged and shown.
  prompter.chosenFile = work.File("no/such/folder.csv");
  const std::size_t asked = prompter.questions.size();
  controller->SaveAsCommand();
  EXPECT_EQ(prompter.questions.size(), asked);  // nothing there to replace
  const std::vector<std::string> log = Log();
  ASSERT_GE(log.size(), 2U);
  EXPECT_EQ(log[log.size() - 2], "スケジュールデータの保存に失敗しました。(" + *prompter.chosenFile + ")");
  EXPECT_EQ(log.back(), "No such file or directory");
  EXPECT_EQ(prompter.messages.back(),
            "スケジュールデータを保存出来ません。\n\n" + *prompter.chosenFile + "\nNo such file or directory");
}

TEST_F(FileCommandsTest, ExternalUpdateRereadsTheConfiguredFileKeepingWhatWasSent) {
  Start();
  state->settings.base.ScheduleFile =
      WriteSchedule("plan.csv", {Line(21, "10:00", "会議"), Line(22, "11:00", "打合せ")});
  // The number only appears in the log, as eight hex digits: 7 is logged as 00000007.
  controller->OnExternalUpdate(0x1234);
  ASSERT_EQ(Table().Count(), 2);
  // SentKinds 4 on 打合せ must survive the reload because the file still has that line; 会議 goes and
  // 昼食 comes in.
  Table().RecordToChange(1).SentKinds = 4;

  WriteSchedule("plan.csv", {Line(22, "11:00", "打合せ"), Line(23, "12:00", "昼食")});
  controller->OnExternalUpdate(7);
  const auto log = Log();
  EXPECT_EQ(log[log.size() - 2], "スケジュールデータ更新メッセージ受信 (00000007)");
  EXPECT_EQ(log.back(), "スケジュールデータを読み込みました。(" + state->settings.base.ScheduleFile + ")");
  ASSERT_EQ(Table().Count(), 2);
  EXPECT_EQ(Table().Record(0).Subject, "打合せ");
  EXPECT_EQ(Table().Record(0).SentKinds, 4);
  EXPECT_EQ(Table().Record(1).Subject, "昼食");
  EXPECT_TRUE(prompter.messages.empty());
  EXPECT_EQ(controller->CurrentScheduleFile(), "");

  // A message that is not well formed is only logged: no backup, no load.
  WriteSchedule("plan.csv", {});
  // The file is emptied and the backup read first, so an unchanged backup and table show that no
  // load began.
  const std::string backup = ReadFileBytes(work.File("ScheduleBackupData.csv"));
  controller->OnMalformedUpdate("2 バイト");
  EXPECT_EQ(Log().back(), "不正なスケジュールデータ更新メッセージを無視しました。(2 バイト)");
  EXPECT_EQ(Table().Count(), 2);
  EXPECT_EQ(ReadFileBytes(work.File("ScheduleBackupData.csv")), backup);

  state->settings.base.ScheduleFile.clear();
  // With no file configured, the update is logged with its number and then refused.
  controller->OnExternalUpdate(0x1234);
  EXPECT_EQ(Log()[Log().size() - 2], "スケジュールデータ更新メッセージ受信 (00001234)");
  EXPECT_EQ(Log().back(), "スケジュールファイルが設定されていません。");
}

TEST_F(FileCommandsTest, BodyMarkupErrorsAreReportedByStartOrder) {
  Start();
  prompter.chosenFile =
      WriteSchedule("marks.csv",
                    {Line(22, "11:00", "後", "1,0,0,0,0", "", "<$BODY=\"\"nosuch.txt\"\">"), Line(21, "10:00", "先")});
  controller->OpenCommand(OpenMode::New);
  const auto log = Log();
  EXPECT_EQ(log.back().rfind("メール本文誤り：", 0), 0u) << log.back();
  EXPECT_NE(log.back().find("(No.:0002 2026/12/22 11:00-xx:xx)"), std::string::npos) << log.back();
  EXPECT_THAT(prompter.messages,
              ElementsAre("読み込みデータのメール本文に誤りがあります。\n\n詳細はログ表示を確認して下さい。"));
}

// A folder, a FIFO (which would wait for a writer for ever) and a device that never ends are
// refused at once, named in the log, whoever reads them; the table stays as it was.
TEST_F(FileCommandsTest, AFolderAFifoAndADeviceAreRefusedAsScheduleFiles) {
  const std::string fifo = work.File("fifo.csv");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The FIFO is made before Start, and DataAutoRead on lets the daily run try each path too.
  store.WriteInt(kBaseSection, "DataAutoRead", 1);
  Start();
  AddAppointment(20, 9, 0, "既存");
  const std::string notAFile = "通常のファイルではないため読み込めません。";
  // The folder fails when opened, with the system's reason. The FIFO and /dev/zero are refused
  // with a message of their own, without waiting on a read.
  for (const auto& [path, why] : {std::pair{work.Path(), std::string("ファイルを開けません。(Is a directory)")},
                                  std::pair{fifo, notAFile}, std::pair{std::string("/dev/zero"), notAFile}}) {
    SCOPED_TRACE(path);
    prompter.chosenFile = path;
    controller->OpenCommand(OpenMode::New);
    // The failure line is followed by two more lines, the last of them the reason.
    EXPECT_EQ(Log()[Log().size() - 3], "新規スケジュールデータを読み込みに失敗しました。(" + path + ")");
    EXPECT_EQ(Log().back(), why);

    // The same path, as the configured file, goes through the external update and the daily
    // re-read, and neither may change the table.
    state->settings.base.ScheduleFile = path;
    controller->OnExternalUpdate(1);
    EXPECT_EQ(Log()[Log().size() - 3], "スケジュールデータを読み込みに失敗しました。(" + path + ")");
    RunDailyProcessing();
    EXPECT_TRUE(Logged("日次処理　スケジュールファイル自動読み込み失敗"));

    ASSERT_EQ(Table().Count(), 1);
    EXPECT_EQ(Table().Record(0).Subject, "既存");
  }
}

}  // namespace
}  // namespace yosmera::test
