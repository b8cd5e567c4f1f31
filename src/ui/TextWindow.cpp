// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TextWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include "common/UiText.h"
#include "ui/FixedPitchFont.h"

namespace yosmera {
namespace {

// Builds a top-level read-only text view, with an optional one-line status field and an optional
// OK button that hides the window. SetText replaces the whole text and, with followEnd, scrolls to
// its last line. SetStatus keeps the full status text, and FitStatus shows as much of it as fits;
// each resize fits it again and then calls the resize listener.
constexpr int kLineEditTextMargin = 2;  // QLineEdit's own horizontal margin around its text

}  // namespace

TextWindow::TextWindow(const QString& title, const Options& options)
    : QWidget(nullptr, Qt::Window), followEnd_(options.followEnd) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  text_ = new QPlainTextEdit(this);
  text_->setReadOnly(true);
  text_->setFont(FixedPitchFont(options.pointSize));
  text_->setLineWrapMode(options.wrapLines ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  text_->setAccessibleName(QString::fromUtf8(options.textName));
  layout->addWidget(text_, 1);
  if (options.statusLine) {
    status_ = new QLineEdit(this);
    status_->setReadOnly(true);
    status_->setFont(FixedPitchFont(options.pointSize));
    status_->setAccessibleName(QString::fromUtf8(UiText("最新のログ")));
    layout->addWidget(status_);
  }
  if (options.okButton) {
    auto* ok = new QPushButton(QString::fromUtf8(UiText("OK")), this);
    // OK hides the window instead of closing it, so the same window can be shown again.
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    layout->addWidget(ok, 0, Qt::AlignRight);
  }
}

void TextWindow::SetText(const std::string& text) {
  text_->setPlainText(QString::fromStdString(text));
  if (followEnd_) text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
}

QString TextWindow::Text() const { return text_->toPlainText(); }

void TextWindow::SetStatus(const std::string& text) {
  // Without a status line the call does nothing, and Status() keeps returning the empty string.
  if (!status_) return;
  statusText_ = QString::fromStdString(text);
  status_->setToolTip(statusText_);
  FitStatus();
}

QString TextWindow::ShownStatus() const { return status_ ? status_->text() : QString(); }

void TextWindow::FitStatus() {
  // Room inside the field's frame and text margins; the field scrolls to its end otherwise.
  QStyleOptionFrame frame;
  frame.initFrom(status_);
  const QRect inner = status_->style()->subElementRect(QStyle::SE_LineEditContents, &frame, status_);
  const QMargins margins = status_->textMargins();
  // Example: an inner width of 300 px with no text margins leaves 296 px for the elided text.
  const int room = inner.width() - margins.left() - margins.right() - 2 * kLineEditTextMargin;
  status_->setText(status_->fontMetrics().elidedText(statusText_, Qt::ElideRight, room));
  // Moving the cursor to 0 makes the field show the start of the text.
  status_->setCursorPosition(0);
}

void TextWindow::SetStatusBackground(const QColor& colour) {
  if (!status_) return;
  QPalette palette = status_->palette();
  palette.setColor(QPalette::Base, colour);
  // The text colour is set to black together with the background, instead of keeping the style's
  // text colour.
  palette.setColor(QPalette::Text, Qt::black);
  status_->setPalette(palette);
}

void TextWindow::ShowWithoutActivating() {
  // The attribute stays set, so any later show() does not activate the window either.
  setAttribute(Qt::WA_ShowWithoutActivating);
  show();
}

int TextWindow::ViewHeight() const { return text_->viewport()->height(); }

int TextWindow::LineHeight() const { return text_->fontMetrics().lineSpacing(); }

void TextWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The field's width follows the window's width, so the elided text is fitted again.
  if (status_) FitStatus();
  if (resized_) resized_();
}

}  // namespace yosmera
