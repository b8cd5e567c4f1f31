#pragma once
// What the three settings dialogs share: the OK and Cancel buttons, and the focus on a field that
// failed its check.
#include <QString>
#include <initializer_list>
#include <string>

class QDialog;
class QDialogButtonBox;
class QWidget;

namespace yosmera {

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQString(const QString& text) { return text.toStdString(); }

// "OK" (the default button) and "キャンセル". Cancel ends the dialog as Escape and the close box
// do; OK is left to the dialog, which checks its fields first.
QDialogButtonBox* AddOkCancelButtons(QDialog* dialog);

void SetEnabled(std::initializer_list<QWidget*> controls, bool enabled);

// Puts the focus on a field that failed its check, with its text selected for retyping.
void FocusFailedField(QWidget* field);

}  // namespace yosmera
