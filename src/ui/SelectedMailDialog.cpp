// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SelectedMailDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/UiText.h"
#include "ui/FixedPitchFont.h"

namespace yosmera {
namespace {

// The list shows this many columns and lines of its font without scrolling.
constexpr int kListColumns = 92;
// Together with the list font's line spacing, this sets the dialog's starting height.
constexpr int kListLines = 24;

}  // namespace

// Holds references to the five collaborators and reads them again on each OK. list_ keeps the
// selection; the list widget and the number field only mirror it.
SelectedMailDialog::SelectedMailDialog(QWidget* parent, const ScheduleTable& table, const Settings& settings,
                                       Prompter& prompter, UrlOpener& opener, Clipboard& clipboard)
    : QDialog(parent), table_(table), settings_(settings), prompter_(prompter), opener_(opener), clipboard_(clipboard) {
  setWindowTitle(QString::fromUtf8(kSelectedMailTitle));
  auto* layout = new QVBoxLayout(this);
  lines_ = new QListWidget(this);
  lines_->setObjectName(QStringLiteral("scheduleList"));
  lines_->setFont(FixedPitchFont(9));
  // One row at a time, since list_.SelectRow takes a single row.
  lines_->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(lines_, 1);

  auto* bottom = new QHBoxLayout;
  auto* label = new QLabel(QString::fromUtf8(kScheduleNumberLabel), this);
  number_ = new QLineEdit(this);
  number_->setObjectName(QStringLiteral("scheduleNumber"));
  number_->setMaxLength(kScheduleNumberDigits);
  // The pattern allows zero to kScheduleNumberDigits digits, so the field can be emptied while the
  // user retypes.
  number_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kScheduleNumberDigits)),
                                      number_));
  // The box is as wide as two more digits than the limit, plus 8 px for the frame.
  number_->setFixedWidth(
      number_->fontMetrics().horizontalAdvance(QString(kScheduleNumberDigits + 2, QLatin1Char('0'))) + 8);
  label->setBuddy(number_);
  auto* ok = new QPushButton(QString::fromUtf8(UiText("OK")), this);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QString::fromUtf8(UiText("キャンセル")), this);
  bottom->addWidget(label);
  bottom->addWidget(number_);
  bottom->addWidget(ok);
  bottom->addStretch(1);
  bottom->addWidget(cancel);
  layout->addLayout(bottom);

  connect(lines_, &QListWidget::itemSelectionChanged, this, [this] { OnListSelection(); });
  // `textEdited` fires only on typing, not on setText. ShowSelectedNumber therefore never loops
  // back into OnNumberTyped.
  connect(number_, &QLineEdit::textEdited, this, [this](const QString& text) { OnNumberTyped(text); });
  // The dialog stays open for the next appointment.
  connect(ok, &QPushButton::clicked, this,
          [this] { list_.HandOff(table_, settings_, prompter_, opener_, clipboard_); });
  // Cancel is the only control that closes the dialog.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // The starting size comes from the list font: 92 digit widths plus 40 px wide, and 24 line
  // spacings plus the bottom row's height plus 40 px high.
  const QFontMetrics metrics(lines_->font());
  resize(metrics.horizontalAdvance(QString(kListColumns, QLatin1Char('0'))) + 40,
         metrics.lineSpacing() * kListLines + bottom->sizeHint().height() + 40);
  RebuildList();
  lines_->setFocus();
}

// list_ is rebuilt first. The widget is then cleared and refilled with its signals blocked, so
// clear() and addItem() do not reach OnListSelection and change list_ halfway through.
void SelectedMailDialog::RebuildList() {
  list_.Rebuild(table_);
  {
    const QSignalBlocker blocker(lines_);
    lines_->clear();
    for (const std::string& line : list_.Lines()) lines_->addItem(QString::fromStdString(line));
  }
  ShowSelectedNumber();
}

void SelectedMailDialog::OnListSelection() {
  const QList<QListWidgetItem*> selected = lines_->selectedItems();
  // An empty selection is passed as row -1.
  list_.SelectRow(selected.isEmpty() ? -1 : lines_->row(selected.front()));
  ShowSelectedNumber();
}

void SelectedMailDialog::OnNumberTyped(const QString& text) {
  // The row comes from list_. The widget is then moved with its signals blocked, so
  // OnListSelection does not run and ShowSelectedNumber cannot overwrite the typed text.
  const int row = list_.SelectTypedNumber(text.toStdString());
  // The list follows the number; the field keeps what the user typed.
  const QSignalBlocker blocker(lines_);
  // A number that matches no line leaves the list with nothing selected.
  if (row < 0) {
    lines_->clearSelection();
    return;
  }
  // In single-selection mode, setCurrentRow also selects the row; scrolling brings it into view.
  lines_->setCurrentRow(row);
  lines_->scrollToItem(lines_->item(row));
}

void SelectedMailDialog::ShowSelectedNumber() { number_->setText(QString::number(list_.SelectedNumber())); }

}  // namespace yosmera
