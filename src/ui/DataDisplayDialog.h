// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The schedule data display: the whole table as fixed-width text under its column header, with the
// legend of the method column. Modal; a load while it is open redraws it.
#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;

namespace yosmera {

class DataDisplayDialog : public QDialog {
 public:
  // `buildText` gives the current table's text; it is called now and at every Refresh.
  DataDisplayDialog(QWidget* parent, std::function<std::string()> buildText);

  void Refresh();
  QString Text() const;

 private:
  std::function<std::string()> buildText_;
  QPlainTextEdit* text_;
};

}  // namespace yosmera
