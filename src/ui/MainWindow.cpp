// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>

#include "common/ProgramInfo.h"
#include "common/UiText.h"
#include "ui/ProgramIcon.h"
#include "ui/RgbColor.h"
#include "ui/WindowModal.h"
#include "views/FirstSteps.h"

namespace yosmera {
namespace {

const QString kWindowTitle = QString::fromUtf8(UiText("Yosmera - スケジュール通知"));
const QString kSplashTitle = QString::fromUtf8(UiText("電子メールでスケジュール通知"));
const QString kCopyright = QStringLiteral("Copyright (C) 2026 Yosmera developers");
const QString kAboutEntry = QString::fromUtf8(UiText("バージョン情報 Yosmera(&A)..."));

// The colour is also kept as a property, so StatusColour can read it back; a style sheet cannot be
// queried for its colour.
void SetBackground(QLabel* label, const QColor& colour) {
  label->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: black; }").arg(colour.name()));
  label->setProperty("background", colour);
}

QLabel* PanelPicture(QWidget* parent) {
  auto* picture = new QLabel(parent);
  // Through QIcon, which takes the picture rendered at twice the size on a display scaled by 2.
  const QIcon image(QStringLiteral(":/yosmera/panel.png"));
  // Uses the first size the icon holds, at the label's device pixel ratio.
  picture->setPixmap(image.pixmap(image.availableSizes().value(0), picture->devicePixelRatioF()));
  picture->setAlignment(Qt::AlignCenter);
  return picture;
}

}  // namespace

// The splash shows first. The panel buttons and first steps stay hidden, and the stack starts on
// the picture at index 0. Every slot stays hidden until PanelMenu shows it through PanelControls.
MainWindow::MainWindow(Handlers handlers) : QWidget(nullptr, Qt::Window), handlers_(std::move(handlers)) {
  setWindowTitle(kWindowTitle);
  setWindowIcon(ProgramIcon());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panelButtons_ = BuildPanelButtons());
  layout->addWidget(firstSteps_ = BuildFirstSteps());
  firstSteps_->hide();
  pictureOrSlots_ = new QStackedWidget(this);
  pictureOrSlots_->addWidget(PanelPicture(this));
  pictureOrSlots_->addWidget(BuildSlots());
  layout->addWidget(pictureOrSlots_, 1);
  layout->addWidget(splashLines_ = BuildSplash());
  panelButtons_->hide();
  // Slots are numbered from 1 to kPanelSlotCount.
  for (int slot = 1; slot <= kPanelSlotCount; ++slot) ShowSlot(slot, false);
}

QWidget* MainWindow::BuildSplash() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  auto* title = new QLabel(kSplashTitle, box);
  QFont font = title->font();
  font.setPointSize(18);
  font.setBold(true);
  font.setItalic(true);
  font.setUnderline(true);
  title->setFont(font);
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(ToQColor(kSplashTitleText).name()));
  layout->addWidget(title);
  auto* copyright = new QLabel(kCopyright, box);
  copyright->setAlignment(Qt::AlignCenter);
  layout->addWidget(copyright);
  return box;
}

QWidget* MainWindow::BuildPanelButtons() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* tops = new QHBoxLayout;
  // Each caption is paired with the top-menu index its button selects.
  const std::pair<const char*, std::uint16_t> topButtons[] = {
      {UiText("ファイル(&F)"), kTopMenuFile},   {UiText("表示(&V)"), kTopMenuView},
      {UiText("予定通知(&S)"), kTopMenuNotify}, {UiText("ツール(&T)"), kTopMenuTools},
      {UiText("ヘルプ(&H)"), kTopMenuHelp},
  };
  for (const auto& [caption, index] : topButtons) {
    auto* button = new QPushButton(QString::fromUtf8(caption), box);
    button->setAutoDefault(false);
    // The init-capture copies the binding's value into the lambda, so each button keeps its own
    // index.
    connect(button, &QPushButton::clicked, this, [this, index = index] { SelectTopMenu(index); });
    tops->addWidget(button);
  }
  tops->addStretch(1);
  startStop_ = new QPushButton(QString::fromUtf8(UiText("開始／停止(&R)")), box);
  startStop_->setAutoDefault(false);
  connect(startStop_, &QPushButton::clicked, this, [this] { handlers_.startStop(); });
  tops->addWidget(startStop_);
  layout->addLayout(tops);

  auto* labels = new QHBoxLayout;
  // The names follow the order of status_: 0 for run, 1 for mail and 2 for data, as StatusText
  // documents.
  const char* const statusNames[] = {UiText("動作状態"), UiText("メール送信状態"), UiText("予定データ状態")};
  for (std::size_t i = 0; i < status_.size(); ++i) {
    QLabel*& label = status_[i];
    label = new QLabel(box);
    label->setAccessibleName(QString::fromUtf8(statusNames[i]));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // At least the text's height plus 8 pixels, so an empty label still shows its sunken frame.
    label->setMinimumHeight(label->fontMetrics().height() + 8);
    labels->addWidget(label, 1);
  }
  quickDisplay_ = new QPushButton(QString::fromUtf8(UiText("クイック表示(&Q)")), box);
  quickDisplay_->setAutoDefault(false);
  // Shown only when SetTrayAvailable reports that there is no tray.
  quickDisplay_->hide();
  connect(quickDisplay_, &QPushButton::clicked, this, [this] { handlers_.quickDisplay(); });
  labels->addWidget(quickDisplay_);
  layout->addLayout(labels);
  return box;
}

QWidget* MainWindow::BuildSlots() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  for (int i = 0; i < kPanelSlotCount; ++i) {
    auto* button = new QPushButton(box);
    button->setAutoDefault(false);
    button->setMinimumWidth(180);
    // Row i holds slot i + 1, so the first row is slot 1.
    connect(button, &QPushButton::clicked, this, [this, slot = i + 1] { PressSlot(slot); });
    auto* label = new QLabel(box);
    label->setWordWrap(true);
    grid->addWidget(button, i, 0);
    grid->addWidget(label, i, 1);
    slotButtons_[static_cast<std::size_t>(i)] = button;
    slotLabels_[static_cast<std::size_t>(i)] = label;
  }
  grid->setColumnStretch(1, 1);
  // An empty stretching row below the last slot keeps the slots packed at the top.
  grid->setRowStretch(kPanelSlotCount, 1);
  return box;
}

QWidget* MainWindow::BuildFirstSteps() {
  auto* box = new QFrame(this);
  box->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(box);
  auto* text = new QLabel(QString::fromUtf8(kFirstStepsText), box);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* buttons = new QHBoxLayout;
  // Each step becomes a button that runs its action when clicked.
  const auto addStep = [this, box, buttons](const char* caption, std::function<void()> action) {
    auto* button = new QPushButton(QString::fromUtf8(caption), box);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, std::move(action));
    buttons->addWidget(button);
  };
  addStep(kFirstStepChoose, [this] { handlers_.command(PanelCommand::OpenNew); });
  addStep(kFirstStepCreate, [this] { handlers_.command(PanelCommand::SaveAs); });
  addStep(kFirstStepMail, [this] { handlers_.command(PanelCommand::MailSettings); });
  addStep(kFirstStepStart, [this] { handlers_.startStop(); });
  buttons->addStretch(1);
  layout->addLayout(buttons);
  return box;
}

void MainWindow::ShowFirstSteps(bool show) { firstSteps_->setVisible(show); }

// isHidden reads the widget's own flag, so the answer holds even while the window itself is not
// shown.
bool MainWindow::FirstStepsShown() const { return !firstSteps_->isHidden(); }

void MainWindow::EndSplash() {
  splashLines_->hide();
  // Nothing here brings the splash back.
  panelButtons_->show();
}

// The run state also renames the start/stop button, so its caption follows the state.
void MainWindow::SetRunState(const QString& label, const QString& caption) {
  status_[0]->setText(label);
  startStop_->setText(caption);
}

void MainWindow::SetMailState(const QString& label) { status_[1]->setText(label); }

void MainWindow::SetDataState(const QString& label) { status_[2]->setText(label); }

void MainWindow::SetStatusColours(const PanelStatusColours& colours) {
  SetBackground(status_[0], ToQColor(colours.RunState));
  SetBackground(status_[1], ToQColor(colours.MailState));
  SetBackground(status_[2], ToQColor(colours.DataState));
}

void MainWindow::SetTrayAvailable(bool available, QMenu* trayMenu) {
  trayAvailable_ = available;
  trayMenu_ = trayMenu;
  quickDisplay_->setVisible(!available);
  // The command buttons are built once, on the first call without a tray that comes with a menu;
  // later calls only show or hide them. Without a menu, no buttons are built.
  if (!available && !trayCommands_ && trayMenu) BuildTrayCommandButtons(*trayMenu);
  if (trayCommands_) trayCommands_->setVisible(!available);
}

void MainWindow::BuildTrayCommandButtons(QMenu& trayMenu) {
  trayCommands_ = new QWidget(panelButtons_);
  auto* row = new QHBoxLayout(trayCommands_);
  row->setContentsMargins(0, 0, 0, 0);
  // The panel's own top buttons hold the mnemonics; these show their captions without one.
  static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)$"));
  const QList<QAction*> actions = trayMenu.actions();
  // The first entry opens this window.
  for (qsizetype i = 1; i < actions.size(); ++i) {
    QAction* action = actions[i];
    if (action->isSeparator()) continue;
    auto* button = new QToolButton(trayCommands_);
    button->setText(action->text().remove(mnemonic));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A submenu opens on a single click; any other entry triggers its own action, so the button
    // and the tray menu run the same handler.
    if (QMenu* subMenu = action->menu()) {
      button->setMenu(subMenu);
      button->setPopupMode(QToolButton::InstantPopup);
    } else {
      connect(button, &QToolButton::clicked, action, &QAction::trigger);
    }
    row->addWidget(button);
  }
  row->addStretch(1);
  // The row is added below the status labels, inside the panel box.
  panelButtons_->layout()->addWidget(trayCommands_);
}

void MainWindow::SelectTopMenu(std::uint16_t index) {
  // The menu updates the slot texts and visibility through PanelControls before the stack
  // switches; the picture shows when the menu asks for it, otherwise the slots.
  menu_.SelectTopMenu(index);
  pictureOrSlots_->setCurrentIndex(menu_.ShowPicture() ? 0 : 1);
}

void MainWindow::PressSlot(int slot) {
  const PanelCommand command = menu_.SlotCommand(slot);
  // About is shown by the window itself; None does nothing; every other command goes to the
  // handler.
  if (command == PanelCommand::About) {
    ShowAbout();
  } else if (command != PanelCommand::None) {
    handlers_.command(command);
  }
}

bool MainWindow::PictureShown() const { return pictureOrSlots_->currentIndex() == 0; }

// Slots are 1-based, and at() throws for a number outside 1..kPanelSlotCount.
QString MainWindow::SlotCaption(int slot) const { return slotButtons_.at(static_cast<std::size_t>(slot - 1))->text(); }

bool MainWindow::SlotVisible(int slot) const {
  return !slotButtons_.at(static_cast<std::size_t>(slot - 1))->isHidden();
}

QString MainWindow::StatusText(int label) const { return status_.at(static_cast<std::size_t>(label))->text(); }

QColor MainWindow::StatusColour(int label) const {
  return status_.at(static_cast<std::size_t>(label))->property("background").value<QColor>();
}

void MainWindow::SetSlotText(int slot, const std::string& caption, const std::string& description) {
  const auto i = static_cast<std::size_t>(slot - 1);
  slotButtons_.at(i)->setText(QString::fromStdString(caption));
  slotLabels_.at(i)->setText(QString::fromStdString(description));
}

void MainWindow::ShowSlot(int slot, bool show) {
  const auto i = static_cast<std::size_t>(slot - 1);
  slotButtons_.at(i)->setVisible(show);
  slotLabels_.at(i)->setVisible(show);
}

void MainWindow::RepaintNow() {
  // The stack switches to the slots and repaints at once, without waiting for the event loop.
  pictureOrSlots_->setCurrentIndex(1);
  repaint();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The close is refused, so the window is never destroyed this way. It hides when there is a
  // tray, and minimises otherwise so it stays reachable.
  event->ignore();
  if (trayAvailable_) {
    hide();
  } else {
    showMinimized();
  }
  // The panel returns to the picture, so it reopens with no top menu chosen.
  SelectTopMenu(kTopMenuNone);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return;  // OK does nothing
    default: QWidget::keyPressEvent(event);
  }
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(kAboutEntry, this, &MainWindow::ShowAbout);
  // Without a tray, the tray menu's own actions are added, not copies, so they run the same
  // handlers.
  if (!trayAvailable_ && trayMenu_) {
    menu.addSeparator();
    menu.addActions(trayMenu_->actions());
  }
  menu.exec(event->globalPos());
}

void MainWindow::ShowAbout() { ShowAboutBox(this); }

void ShowAboutBox(QWidget* parent) {
  QDialog box(parent);
  box.setWindowTitle(QString::fromUtf8(UiText("バージョン情報 Yosmera")));
  auto* layout = new QGridLayout(&box);
  auto* icon = new QLabel(&box);
  icon->setPixmap(ProgramIcon().pixmap(48, 48));
  const QString lines[] = {
      QString::fromUtf8(UiText("Yosmera Version %1")).arg(QString::fromUtf8(kProgramVersion)),
      kCopyright,
      QStringLiteral("Qt %1").arg(QString::fromUtf8(qVersion())),
      // The notice the licence asks an interactive program to show.
      QString::fromUtf8(UiText("このプログラムは無保証です。フリーソフトウェアとして、GNU 一般公衆利用許諾書 第 3 版"
                               "またはそれ以降の版 (%1) の条件の下で再配布・改変できます。"))
          .arg(QString::fromUtf8(kProgramLicense)),
  };
  // The icon spans every text row plus the address row: with the four lines here, five rows. The
  // OK box then goes in row 5, across both columns.
  const int rows = static_cast<int>(std::size(lines)) + 1;
  layout->addWidget(icon, 0, 0, rows, 1, Qt::AlignTop);
  int row = 0;
  for (const QString& line : lines) {
    auto* label = new QLabel(line, &box);
    label->setWordWrap(true);
    layout->addWidget(label, row++, 1);
  }
  auto* address = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(QString::fromUtf8(kProjectUrl)), &box);
  address->setTextFormat(Qt::RichText);
  address->setOpenExternalLinks(true);
  layout->addWidget(address, row++, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  layout->addWidget(buttons, row, 0, 1, 2);
  RunWindowModal(box);
}

}  // namespace yosmera
