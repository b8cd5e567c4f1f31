// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the three settings dialogs share: named controls, the indent under a check box, the OK and
// Cancel buttons, and the focus on a field that failed its check.
#include <QString>
#include <initializer_list>
#include <string>

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace yosmera {

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQString(const QString& text) { return text.toStdString(); }

// Controls with the object names the tests find them by.
QLineEdit* NamedEdit(QWidget* parent, const QString& name);
QCheckBox* NamedCheckBox(QWidget* parent, const QString& caption, const QString& name);

// A grid set in under the check box whose setting its controls belong to.
QGridLayout* IndentedGrid();

// "OK" (the default button) and "キャンセル". Cancel ends the dialog as Escape and the close box
// do; OK is left to the dialog, which checks its fields first.
QDialogButtonBox* AddOkCancelButtons(QDialog* dialog);

void SetEnabled(std::initializer_list<QWidget*> controls, bool enabled);

// Puts the focus on a field that failed its check, with its text selected for retyping.
void FocusFailedField(QWidget* field);

}  // namespace yosmera
