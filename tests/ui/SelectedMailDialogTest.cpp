// SPDX-License-Identifier: GPL-3.0-or-later
// The selected-schedule send dialog driven as the user drives it: clicks, typed numbers, OK.
#include "ui/SelectedMailDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "FrontEndHarness.h"
#include "common/TextFile.h"
#include "schedule/ScheduleCsvWriter.h"
#include "support/ControllerFakes.h"
#include "support/FakeProcessLauncher.h"
#include "support/MemorySettingsStore.h"
#include "support/TempFolder.h"
#include "ui/DesktopFrontEnd.h"
#include "views/ViewsTestSupport.h"

namespace yosmera::test {
namespace {

QStringList ListTexts(const QListWidget& list) {
  QStringList texts;
  for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
  return texts;
}

class SelectedMailDialogTest : public ViewsTest {
 protected:
  // Two appointments, added out of start order; each mails to its own address.
  void SetUp() override {
    Add(2024, 6, 2, 14, 0, "打合せ").To = "later@x.jp";
    ScheduleRecord& deleted = Add(2024, 5, 1, 9, 0, "削除済み");
    deleted.Options = OptDeleted;
    deleted.To = "deleted@x.jp";
    dialog_ = std::make_unique<SelectedMailDialog>(nullptr, table_, settings_, prompter_, opener_, clipboard_);
    dialog_->show();
    list_ = dialog_->findChild<QListWidget*>(QStringLiteral("scheduleList"));
    number_ = dialog_->findChild<QLineEdit*>(QStringLiteral("scheduleNumber"));
    ok_ = dialog_->findChild<QPushButton*>(QStringLiteral("okButton"));
    ASSERT_TRUE(list_ && number_ && ok_);
  }

  void ClickLine(int row) {
    const QRect line = list_->visualItemRect(list_->item(row));
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, line.center());
  }

  void Type(const QString& text) {
    number_->selectAll();
    QTest::keyClicks(number_, text);
  }

  // The addresses before the "?" of each URL opened: which appointment went out.
  std::vector<std::string> Recipients() const {
    std::vector<std::string> recipients;
    for (const std::string& url : opener_.urls) recipients.push_back(url.substr(7, url.find('?') - 7));
    return recipients;
  }

  Settings settings_;
  FakePrompter prompter_;
  RecordingOpener opener_;
  RecordingClipboard clipboard_;
  std::unique_ptr<SelectedMailDialog> dialog_;
  QListWidget* list_ = nullptr;
  QLineEdit* number_ = nullptr;
  QPushButton* ok_ = nullptr;
};

TEST_F(SelectedMailDialogTest, ListsEveryAppointmentInStartOrderInTheFixedPitchFont) {
  EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("選択スケジュール送信"));
  EXPECT_EQ(ListTexts(*list_), (QStringList{QStringLiteral("0001 2024/05/01 09:00-xx:xx 削除済み"),
                                            QStringLiteral("0002 2024/06/02 14:00-xx:xx 打合せ")}));
  EXPECT_EQ(list_->font().family(), QStringLiteral("IPAGothic"));
  EXPECT_TRUE(list_->selectedItems().isEmpty());
  EXPECT_EQ(number_->text(), QStringLiteral("0"));
}

TEST_F(SelectedMailDialogTest, ClickedLineShowsItsNumberAndOkMailsItEachTimeWithTheDialogOpen) {
  ok_->click();
  EXPECT_TRUE(opener_.urls.empty());

  ClickLine(1);
  EXPECT_EQ(number_->text(), QStringLiteral("2"));
  ok_->click();
  QTest::keyClick(number_, Qt::Key_Return);  // the default button
  ClickLine(0);
  EXPECT_EQ(number_->text(), QStringLiteral("1"));
  ok_->click();
  EXPECT_EQ(Recipients(), (std::vector<std::string>{"later@x.jp", "later@x.jp", "deleted@x.jp"}));
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_TRUE(prompter_.messages.empty());

  QPushButton* cancel = nullptr;
  for (QPushButton* button : dialog_->findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("キャンセル")) cancel = button;
  }
  ASSERT_NE(cancel, nullptr);
  cancel->click();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
}

TEST_F(SelectedMailDialogTest, TypedNumberSelectsItsLineAndStaysAsTyped) {
  Type(QStringLiteral("02"));
  ASSERT_EQ(list_->selectedItems().size(), 1);
  EXPECT_EQ(list_->row(list_->selectedItems().front()), 1);
  EXPECT_EQ(number_->text(), QStringLiteral("02"));
  ok_->click();
  EXPECT_EQ(Recipients(), std::vector<std::string>{"later@x.jp"});

  // A number of no line selects none, and OK does nothing.
  Type(QStringLiteral("3"));
  EXPECT_TRUE(list_->selectedItems().isEmpty());
  EXPECT_EQ(number_->text(), QStringLiteral("3"));
  ok_->click();
  EXPECT_EQ(opener_.urls.size(), 1u);

  // The field takes four digits and nothing else.
  Type(QStringLiteral("x1-23456"));
  EXPECT_EQ(number_->text(), QStringLiteral("1234"));
  EXPECT_TRUE(list_->selectedItems().isEmpty());
}

TEST_F(SelectedMailDialogTest, RebuildAfterALoadShowsTheNewTableWithNothingSelected) {
  ClickLine(1);
  Add(2024, 5, 20, 8, 5, "朝会").To = "morning@x.jp";
  // Before the rebuild the list is older than the table: OK does nothing.
  ok_->click();
  EXPECT_TRUE(opener_.urls.empty());

  dialog_->RebuildList();
  EXPECT_EQ(ListTexts(*list_).value(1), QStringLiteral("0002 2024/05/20 08:05-xx:xx 朝会"));
  EXPECT_EQ(list_->count(), 3);
  EXPECT_TRUE(list_->selectedItems().isEmpty());
  EXPECT_EQ(number_->text(), QStringLiteral("0"));
  ClickLine(1);
  ok_->click();
  EXPECT_EQ(Recipients(), std::vector<std::string>{"morning@x.jp"});
}

// The dialog as the panel's "send selected" command opens it, over a controller with fake services.
class SelectedMailCommandTest : public ::testing::Test, public FrontEndHarness {
 protected:
  SelectedMailCommandTest() { Start(); }

  // Opens the schedule file with these data lines through the File menu's "new" command.
  void Load(const std::string& lines) {
    const std::string path = work.File("plan.csv");
    ASSERT_TRUE(WriteTextFile(path, std::string(kScheduleCsvHeader) + lines).Ok());
    prompter.chosenFile = path;
    controller->OpenCommand(OpenMode::New);
  }
};

TEST_F(SelectedMailCommandTest, OpensModallyAndALoadRebuildsItsList) {
  Load("2026/12/14,13:00,14:00,\"打合せ\",\"\",1,0,0,0,0,0,0.00,,,00,,,,\n");
  QStringList before;
  QStringList after;
  bool modal = false;
  // Runs inside the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;  // no dialog runs, so nothing waits for this one to close
    modal = dialog->windowTitle() == QStringLiteral("選択スケジュール送信");
    if (const auto* list = dialog->findChild<QListWidget*>(QStringLiteral("scheduleList"))) {
      before = ListTexts(*list);
      Load(
          "2026/12/15,09:30,,\"朝会\",\"\",1,0,0,0,0,0,0.00,,,00,,,,\n"
          "2026/12/14,13:00,14:00,\"打合せ\",\"\",1,0,0,0,0,0,0.00,,,00,,,,\n");
      after = ListTexts(*list);
    }
    dialog->reject();
  });
  frontEnd->RunPanelCommand(PanelCommand::SendSelected);
  EXPECT_TRUE(modal);
  EXPECT_EQ(before, QStringList{QStringLiteral("0001 2026/12/14 13:00-14:00 打合せ")});
  EXPECT_EQ(after, (QStringList{QStringLiteral("0001 2026/12/14 13:00-14:00 打合せ"),
                                QStringLiteral("0002 2026/12/15 09:30-xx:xx 朝会")}));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace yosmera::test
