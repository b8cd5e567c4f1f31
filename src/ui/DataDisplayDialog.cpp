// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DataDisplayDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "common/UiText.h"
#include "ui/FixedPitchFont.h"
#include "views/DataDisplay.h"

namespace yosmera {

// Builds the header, text and legend in one fixed-pitch font of size 9 so the columns line up,
// then fills the text through Refresh once text_ exists.
DataDisplayDialog::DataDisplayDialog(QWidget* parent, std::function<std::string()> buildText)
    : QDialog(parent), buildText_(std::move(buildText)) {
  setWindowTitle(QString::fromUtf8(kDataDisplayTitle));
  const QFont font = FixedPitchFont(9);
  auto* layout = new QVBoxLayout(this);
  auto* header = new QLabel(QString::fromUtf8(kDataDisplayHeader), this);
  header->setFont(font);
  layout->addWidget(header);
  text_ = new QPlainTextEdit(this);
  text_->setAccessibleName(QString::fromUtf8(UiText("スケジュールデータ")));
  text_->setReadOnly(true);
  text_->setFont(font);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The header lines up with the text: same font, same left edge.
  header->setContentsMargins(text_->frameWidth() + static_cast<int>(text_->document()->documentMargin()), 0, 0, 0);
  layout->addWidget(text_, 1);
  auto* bottom = new QHBoxLayout;
  auto* legend = new QLabel(QString::fromUtf8(kDataDisplayLegend), this);
  legend->setFont(font);
  bottom->addWidget(legend, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  bottom->addWidget(buttons, 0, Qt::AlignBottom);
  layout->addLayout(bottom);
  // Width is the header's advance plus 200 pixels, and height is 32 line spacings; with a 7-pixel
  // advance and an 80-character header that is 760 pixels wide.
  const QFontMetrics metrics(font);
  // Room for the widest line: the header plus the addresses that follow it.
  resize(metrics.horizontalAdvance(QString::fromUtf8(kDataDisplayHeader)) + 200, metrics.lineSpacing() * 32);
  Refresh();
}

// Every call asks buildText_ again and replaces the whole text, so the view shows the table as it
// is at this call.
void DataDisplayDialog::Refresh() { text_->setPlainText(QString::fromStdString(buildText_())); }

// Returns what is shown, which is the text from the last Refresh.
QString DataDisplayDialog::Text() const { return text_->toPlainText(); }

}  // namespace yosmera
