// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace yosmera {
namespace {

QAccessibleInterface* PlainWindowAsWindow(const QString& className, QObject* object) {
  // Only a plain QWidget: every other class keeps the interface Qt gives it.
  if (className != QLatin1String("QWidget") || !object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

}  // namespace

void InstallWindowAccessibility() { QAccessible::installFactory(PlainWindowAsWindow); }

}  // namespace yosmera
