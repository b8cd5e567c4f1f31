// The base settings dialog through its launcher: what it shows, OK, the three ways out without
// saving, and the two pickers with stand-in choosers.
#include <sys/stat.h>

#include <QCheckBox>
#include <QRadioButton>
#include <filesystem>

#include "SettingsDialogHarness.h"

namespace yosmera::test {
namespace {

bool Checked(QDialog& dialog, const char* name) { return Child<QAbstractButton>(dialog, name)->isChecked(); }

class BaseSettingsDialogTest : public SettingsDialogHarness {
 protected:
  void Open() { dialogs.OpenBaseSettings(*controller, nullptr); }
};

TEST_F(BaseSettingsDialogTest, OkSavesTheBaseSectionWithTheNotificationSection) {
  store.WriteInt(kBaseSection, "AutoStart", 7);
  store.WriteInt(kBaseSection, "QuickDispSchedule", 7);
  store.WriteInt(kBaseSection, "PastDataCancel", 1);
  Start();
  store.Clear();
  WhenOpen([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "基本設定");
    EXPECT_TRUE(Checked(dialog, "startOption2"));
    for (const char* name : {"quickChoice0", "quickChoice1", "quickChoice2", "quickChoice3",
                             "quickChoice4"}) {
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
  EXPECT_TRUE(store.Has(kNoticeSection, "DayScheduleTime"));
  EXPECT_FALSE(store.Has(kMailSection, "FromAddress"));
  EXPECT_EQ(controller->CurrentSettings().base.ScheduleFile, "/home/u/予定.CSV");
  EXPECT_TRUE(Logged("基本設定完了"));
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(BaseSettingsDialogTest, CancelEscapeAndTheCloseBoxSaveNothing) {
  Start();
  const std::string scheduleFile = controller->CurrentSettings().base.ScheduleFile;
  for (int way = 0; way < 3; ++way) {
    const int writes = store.WriteCount();
    WhenOpen([way](QDialog& dialog) {
      SetText(dialog, "scheduleFile", "/elsewhere.CSV");
      Child<QRadioButton>(dialog, "startOption0")->click();
      Dismiss(dialog, way);
    });
    Open();
    EXPECT_EQ(store.WriteCount(), writes) << way;
    EXPECT_EQ(controller->CurrentSettings().base.ScheduleFile, scheduleFile) << way;
    EXPECT_EQ(controller->CurrentSettings().base.AutoStart, 2) << way;
  }
  EXPECT_FALSE(Logged("基本設定完了"));
}

TEST_F(BaseSettingsDialogTest, FilePickerFillsOnlyTheScheduleFileBox) {
  Start();
  choosers.file = "/data/Plan.csv";
  WhenOpen([this](QDialog& dialog) {
    SetText(dialog, "tempDir", work.Path() + "/typed");
    Child<QPushButton>(dialog, "chooseScheduleFile")->click();
    EXPECT_EQ(Edit(dialog, "scheduleFile")->text(), "/data/Plan.csv");
    EXPECT_EQ(Edit(dialog, "tempDir")->text().toStdString(), work.Path() + "/typed");
    choosers.file.reset();
    Child<QPushButton>(dialog, "chooseScheduleFile")->click();
    EXPECT_EQ(Edit(dialog, "scheduleFile")->text(), "/data/Plan.csv");
    PressOk(dialog);
  });
  Open();
  EXPECT_EQ(choosers.fileChoices, 2);
  EXPECT_EQ(controller->CurrentSettings().base.ScheduleFile, "/data/Plan.csv");
}

TEST_F(BaseSettingsDialogTest, FolderPickerTakesOnlyAFolderThatCanHoldWorkFiles) {
  Start();
  const std::string usable = work.File("usable");
  ASSERT_EQ(::mkdir(usable.c_str(), 0700), 0);
  WhenOpen([this, usable](QDialog& dialog) {
    QPushButton* choose = Child<QPushButton>(dialog, "chooseWorkFolder");
    choosers.folder = work.File("missing");
    choose->click();
    EXPECT_EQ(prompter.questions, std::vector<std::string>{"作業用フォルダは使用出来ません。"});
    EXPECT_EQ(Edit(dialog, "tempDir")->text().toStdString(), work.Path());
    choosers.folder = usable;
    choose->click();
    EXPECT_EQ(Edit(dialog, "tempDir")->text().toStdString(), usable);
    EXPECT_EQ(prompter.questions.size(), 1u);
    PressOk(dialog);
  });
  Open();
  EXPECT_EQ(choosers.folderTitles.front(), "ログファイル保存フォルダの選択");
  EXPECT_EQ(controller->CurrentSettings().base.TempDir, usable);
  EXPECT_FALSE(std::filesystem::exists(usable + "/Yosmera.$$$"));
}

}  // namespace
}  // namespace yosmera::test
