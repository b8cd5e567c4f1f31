// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A read-only window that shows one text in the fixed-pitch font: the log window, the report and
// the quick display. Created once and only shown and hidden; a new text replaces the old in one go.
#include <QPlainTextEdit>
#include <QWidget>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

namespace yosmera {

class TextWindow : public QWidget {
 public:
  struct Options {
    int pointSize = 9;
    bool wrapLines = false;
    bool statusLine = false;    // a one-line read-only field under the text
    bool okButton = false;      // an OK button that hides the window
    const char* textName = "";  // what the text is, for screen readers
    bool followEnd = false;     // each new text is shown from its last line up
  };
  TextWindow(const QString& title, const Options& options);

  void SetText(const std::string& text);
  QString Text() const;
  // The status line shows the start of the text, its end cut off with "…" where it is too long;
  // the whole text is its tooltip.
  void SetStatus(const std::string& text);
  QString Status() const { return statusText_; }
  // What the status line shows in its width.
  QString ShownStatus() const;
  void SetStatusBackground(const QColor& colour);
  // Shows the window without taking the focus from the window the user works in.
  void ShowWithoutActivating();
  // The text area's height in pixels and the height of one of its lines.
  int ViewHeight() const;
  int LineHeight() const;
  // Called after the text area changed its size, so a text that depends on it can be rebuilt.
  void SetResizeListener(std::function<void()> listener) { resized_ = std::move(listener); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitStatus();

  QPlainTextEdit* text_;
  bool followEnd_;
  QLineEdit* status_ = nullptr;
  QString statusText_;
  std::function<void()> resized_;
};

}  // namespace yosmera
