// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The access keys (the letter after '&') of the controls a window shows, and which of them clash.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

namespace yosmera::test {

// "Z: 'A(&Z)' 'B(&Z)'" for each letter that two shown controls of `window` share; empty when none.
inline QString MnemonicClashes(const QWidget& window) {
  static const QRegularExpression accessKey(QStringLiteral("&([^&])"));
  QMap<QChar, QStringList> owners;
  const auto note = [&](const QWidget* control, const QString& text) {
    if (!control->isVisibleTo(&window)) return;
    const QRegularExpressionMatch match = accessKey.match(text);
    if (match.hasMatch()) owners[match.captured(1).at(0).toUpper()].append(text);
  };
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) note(button, button->text());
  for (const QLabel* label : window.findChildren<QLabel*>()) note(label, label->text());
  for (const QGroupBox* box : window.findChildren<QGroupBox*>()) note(box, box->title());
  QString clashes;
  for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
    if (it.value().size() > 1) clashes += QStringLiteral("%1: %2\n").arg(it.key(), it.value().join(QLatin1Char(' ')));
  }
  return clashes;
}

}  // namespace yosmera::test
