// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The selected-schedule send dialog: every appointment as a numbered line, the number field of the
// picked one, and OK that hands that appointment to the user's mail program, as often as the user
// likes. Modal; a load while it is open rebuilds the list.
#include <QDialog>

#include "platform/Prompter.h"
#include "platform/UrlOpener.h"
#include "schedule/ScheduleTable.h"
#include "settings/Settings.h"
#include "views/SelectedMail.h"

class QLineEdit;
class QListWidget;

namespace yosmera {

class SelectedMailDialog : public QDialog {
 public:
  // The table and the settings are read again at every OK; all five outlive the dialog.
  SelectedMailDialog(QWidget* parent, const ScheduleTable& table, const Settings& settings, Prompter& prompter,
                     UrlOpener& opener, Clipboard& clipboard);

  // Lists the table afresh, with no line selected.
  void RebuildList();

 private:
  void OnListSelection();
  void OnNumberTyped(const QString& text);
  void ShowSelectedNumber();

  const ScheduleTable& table_;
  const Settings& settings_;
  Prompter& prompter_;
  UrlOpener& opener_;
  Clipboard& clipboard_;
  SelectedMailList list_;
  QListWidget* lines_;
  QLineEdit* number_;
};

}  // namespace yosmera
