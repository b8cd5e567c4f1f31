// SPDX-License-Identifier: GPL-3.0-or-later
// The base settings dialog through its launcher: what it shows, OK, the three ways out without
// saving, and the two pickers with stand-in choosers.
#include <sys/stat.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <cstdlib>
#include <filesystem>

#include "SettingsDialogHarness.h"
#include "platform/linux/XdgAutostartEntry.h"

namespace yosmera::test {
namespace {

// Tells whether the check box or radio button with that object name in the dialog is checked.
bool Checked(QDialog& dialog, const char* name) { return Child<QAbstractButton>(dialog, name)->isChecked(); }

class BaseSettingsDialogTest : public SettingsDialogHarness {
 protected:
  // Opens the base settings dialog with no parent window; each test hands the dialog's actions to
  // WhenOpen before calling this.
  void Open() { dialogs.OpenBaseSettings(*controller, nullptr); }
};

TEST_F(BaseSettingsDialogTest, OkSavesTheBaseSectionWithTheNotificationSection) {
  // AutoStart 7 is out of the dialog's range; the dialog shows startOption2 checked and OK saves
  // 2.
  store.WriteInt(kBaseSection, "AutoStart", 7);
  // QuickDispSchedule 7 checks none of the five quick choices, and OK writes the 7 back unchanged.
  store.WriteInt(kBaseSection, "QuickDispSchedule", 7);
  store.WriteInt(kBaseSection, "PastDataCancel", 1);
  Start();
  // The store is emptied after Start, so the checks below see only what OK writes.
  store.Clear();
  WhenOpen([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "基本設定");
    EXPECT_TRUE(Checked(dialog, "startOption2"));
    for (const char* name : {"quickChoice0", "quickChoice1", "quickChoice2", "quickChoice3", "quickChoice4"}) {
      EXPECT_FALSE(Checked(dialog, name)) << name;
    }
    EXPECT_TRUE(Checked(dialog, "pastDataCancel"));
    Child<QCheckBox>(dialog, "dataAutoRead")->click();
    SetText(dialog, "scheduleFile", "/home/u/予定.CSV");
    PressOk(dialog);
  });
  Open();

  EXPECT_EQ(store.Get(kBaseSection, "AutoStart"), MemorySettingsStore::Value(2));
  EXPECT_EQ(store.Get(kBaseSection, "QuickDispSchedule"), MemorySettingsStore::Value(7));
  EXPECT_EQ(store.Get(kBaseSection, "DataAutoRead"), MemorySettingsStore::Value(1));
  EXPECT_EQ(store.Get(kBaseSection, "ScheduleFile"), MemorySettingsStore::Value("/home/u/予定.CSV"));
  // OK writes the notification section with the base section, but nothing of the mail section.
  EXPECT_TRUE(store.Has(kNoticeSection, "DayScheduleTime"));
  EXPECT_FALSE(store.Has(kMailSection, "FromAddress"));
  EXPECT_EQ(controller->CurrentSettings().base.ScheduleFile, "/home/u/予定.CSV");
  EXPECT_TRUE(Logged("基本設定完了"));
  EXPECT_TRUE(prompter.messages.empty());
}

// A calendar on a server is named by its address, with the user name, the password and how far
// ahead it is read; the password is never stored in clear, and the dialog shows it masked.
TEST_F(BaseSettingsDialogTest, ACalendarAddressIsSavedWithItsLoginAndLookAhead) {
  Start();
  WhenOpen([](QDialog& dialog) {
    // 62 is the look-ahead shown when none is stored.
    EXPECT_EQ(Child<QSpinBox>(dialog, "lookAheadDays")->value(), 62);
    SetText(dialog, "scheduleFile", "https://dav.example.jp/alice/calendar/");
    SetText(dialog, "calendarUser", "alice");
    SetText(dialog, "calendarPass", "s3cret");
    Child<QSpinBox>(dialog, "lookAheadDays")->setValue(14);
    PressOk(dialog);
  });
  Open();
  const BaseSettings& base = controller->CurrentSettings().base;
  EXPECT_EQ(base.ScheduleFile, "https://dav.example.jp/alice/calendar/");
  EXPECT_EQ(base.CalendarUser, "alice");
  EXPECT_EQ(base.CalendarPass, "s3cret");
  EXPECT_EQ(store.Get(kBaseSection, "LookAheadDays"), MemorySettingsStore::Value(14));
  ASSERT_TRUE(store.Has(kBaseSection, "CalendarPass"));
  // The stored password must not contain the typed text as it stands.
  EXPECT_EQ(store.ReadText(kBaseSection, "CalendarPass", "").find("s3cret"), std::string::npos);
  EXPECT_TRUE(prompter.messages.empty());

  // A second opening reads the saved settings back: the password is shown in full but under the
  // password echo mode.
  WhenOpen([](QDialog& dialog) {
    EXPECT_EQ(Edit(dialog, "calendarUser")->text(), "alice");
    EXPECT_EQ(Edit(dialog, "calendarPass")->text(), "s3cret");
    EXPECT_EQ(Edit(dialog, "calendarPass")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Child<QSpinBox>(dialog, "lookAheadDays")->value(), 14);
    // Way 0 leaves the dialog without saving, as in the next test.
    Dismiss(dialog, 0);
  });
  Open();
}

TEST_F(BaseSettingsDialogTest, CancelEscapeAndTheCloseBoxSaveNothing) {
  Start();
  const std::string scheduleFile = controller->CurrentSettings().base.ScheduleFile;
  // Dismiss gets 0, 1 and 2 in turn, the three ways out that the test name lists: Cancel, Escape
  // and the close box.
  for (int way = 0; way < 3; ++way) {
    // Comparing the write count shows that no key at all was written, not only that the checked
    // values are unchanged.
    const int writes = store.WriteCount();
    WhenOpen([way](QDialog& dialog) {
      SetText(dialog, "scheduleFile", "/elsewhere.CSV");
      Child<QRadioButton>(dialog, "startOption0")->click();
      Dismiss(dialog, way);
    });
    Open();
    EXPECT_EQ(store.WriteCount(), writes) << way;
    EXPECT_EQ(controller->CurrentSettings().base.ScheduleFile, scheduleFile) << way;
    // 2 is the value Start left; the click on startOption0 must not be kept.
    EXPECT_EQ(controller->CurrentSettings().base.AutoStart, 2) << way;
  }
  EXPECT_FALSE(Logged("基本設定完了"));
  // No change to the start at login was asked for either.
  EXPECT_TRUE(loginStart.changes.empty());
}

// The chooser starts in the folder of the file in the box when that folder exists, else in the
// work folder in the box.
TEST_F(BaseSettingsDialogTest, FilePickerFillsOnlyTheScheduleFileBox) {
  Start();
  const std::string chosen = work.File("Plan.csv");
  choosers.file = chosen;
  WhenOpen([this, chosen](QDialog& dialog) {
    // This folder does not exist, so the file chooser must start in the work folder typed into
    // tempDir instead.
    SetText(dialog, "scheduleFile", "/no such folder/Plan.csv");
    SetText(dialog, "tempDir", work.Path() + "/typed");
    Child<QPushButton>(dialog, "chooseScheduleFile")->click();
    EXPECT_EQ(choosers.fileChooserStart, work.Path() + "/typed");
    EXPECT_EQ(Edit(dialog, "scheduleFile")->text().toStdString(), chosen);
    EXPECT_EQ(Edit(dialog, "tempDir")->text().toStdString(), work.Path() + "/typed");
    // With no answer, the next chooser leaves the box as it is.
    choosers.file.reset();
    Child<QPushButton>(dialog, "chooseScheduleFile")->click();
    // The box now holds the chosen file, whose folder exists, so the chooser starts there, in the
    // work folder.
    EXPECT_EQ(choosers.fileChooserStart, work.Path());
    EXPECT_EQ(Edit(dialog, "scheduleFile")->text().toStdString(), chosen);
    PressOk(dialog);
  });
  Open();
  // Both clicks reached the chooser.
  EXPECT_EQ(choosers.fileChoices, 2);
  EXPECT_EQ(controller->CurrentSettings().base.ScheduleFile, chosen);
}

TEST_F(BaseSettingsDialogTest, FolderPickerTakesOnlyAFolderThatCanHoldWorkFiles) {
  Start();
  const std::string usable = work.File("usable");
  ASSERT_EQ(::mkdir(usable.c_str(), 0700), 0);
  WhenOpen([this, usable](QDialog& dialog) {
    QPushButton* choose = Child<QPushButton>(dialog, "chooseWorkFolder");
    // A folder that does not exist is refused with one question, and the tempDir box keeps the
    // work folder.
    choosers.folder = work.File("missing");
    choose->click();
    EXPECT_EQ(prompter.questions, std::vector<std::string>{"作業用フォルダは使用出来ません。"});
    EXPECT_EQ(Edit(dialog, "tempDir")->text().toStdString(), work.Path());
    choosers.folder = usable;
    choose->click();
    EXPECT_EQ(Edit(dialog, "tempDir")->text().toStdString(), usable);
    // The usable folder is taken with no further question.
    EXPECT_EQ(prompter.questions.size(), 1u);
    PressOk(dialog);
  });
  Open();
  EXPECT_EQ(choosers.folderTitles.front(), "ログファイル保存フォルダの選択");
  EXPECT_EQ(controller->CurrentSettings().base.WorkFolder, usable);
  // Accepting the folder must leave no Yosmera.$$$ file behind in it.
  EXPECT_FALSE(std::filesystem::exists(usable + "/Yosmera.$$$"));
}

// The desktop's autostart entry appears and disappears with the check box, and is a valid entry
// also for a program file whose path the Exec key must quote.
TEST_F(BaseSettingsDialogTest, StartAtLoginWritesAndRemovesTheAutostartEntry) {
  Start();
  const std::string entryPath = work.File("config/autostart/io.github.yosmera.Yosmera.desktop");
  // The program path holds a space, so the entry's Exec value must be quoted.
  XdgAutostartEntry entry(entryPath, "/opt/Yosmera 2/bin/yosmera");
  // A second launcher whose start at login is the real autostart entry, not the harness's
  // loginStart.
  SettingsDialogs withEntry{{prompter, choosers, entry}};
  // setBox opens the dialog, checks that the box shows `shown`, clicks it when it differs from
  // `wanted`, and presses OK.
  const auto setBox = [&withEntry, this](bool shown, bool wanted) {
    WhenOpen([shown, wanted](QDialog& dialog) {
      auto* box = Child<QCheckBox>(dialog, "startAtLogin");
      EXPECT_EQ(box->text(), "ログイン時に起動する(&L)");
      EXPECT_EQ(box->isChecked(), shown);
      if (box->isChecked() != wanted) box->click();
      PressOk(dialog);
    });
    withEntry.OpenBaseSettings(*controller, nullptr);
  };
  // The four calls cover off to on, on kept, on to off and off kept; only the first and third
  // change the file.
  setBox(false, true);
  ASSERT_TRUE(std::filesystem::exists(entryPath));
  // YOSMERA_DESKTOP_FILE_VALIDATE names a validator command; an exit status of zero means it
  // accepted the entry.
  const std::string validate = std::string(YOSMERA_DESKTOP_FILE_VALIDATE) + " '" + entryPath + "'";
  EXPECT_EQ(std::system(validate.c_str()), 0) << ReadFileBytes(entryPath);
  EXPECT_NE(ReadFileBytes(entryPath).find("Exec=\"/opt/Yosmera 2/bin/yosmera\"\n"), std::string::npos);
  setBox(true, true);
  EXPECT_TRUE(std::filesystem::exists(entryPath));
  setBox(true, false);
  EXPECT_FALSE(std::filesystem::exists(entryPath));
  setBox(false, false);
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(BaseSettingsDialogTest, StartAtLoginThatCannotBeChangedIsToldAndTheRestIsSaved) {
  Start();
  // From here the start-at-login service reports failure and keeps its state.
  loginStart.refuse = true;
  WhenOpen([](QDialog& dialog) {
    Child<QCheckBox>(dialog, "startAtLogin")->click();
    Child<QRadioButton>(dialog, "quickChoice4")->click();
    PressOk(dialog);
  });
  Open();
  // One request to turn it on was made; its failure is shown and logged, yet the quick range
  // choice 4 is still saved.
  EXPECT_EQ(loginStart.changes, std::vector<bool>{true});
  EXPECT_EQ(prompter.messages, std::vector<std::string>{"ログイン時の起動を設定出来ませんでした。"});
  EXPECT_TRUE(Logged("ログイン時の起動を設定出来ませんでした。"));
  EXPECT_EQ(controller->CurrentSettings().base.QuickDisplayRange, 4);
}

}  // namespace
}  // namespace yosmera::test
