// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Desktop notices through the session's org.freedesktop.Notifications service over D-Bus. A notice
// whose key was seen before replaces the one the service showed for it.
#include <QHash>
#include <QString>

#include "platform/DesktopNotifier.h"

namespace yosmera {

class FreedesktopNotifier final : public DesktopNotifier {
 public:
  // `desktopEntry` names the program's desktop entry, by which the service finds its name and icon.
  explicit FreedesktopNotifier(QString desktopEntry) : desktopEntry_(std::move(desktopEntry)) {}

  bool Notify(const DesktopNotice& notice) override;

 private:
  const QString desktopEntry_;
  QHash<QString, quint32> shown_;  // the service's id of each key's notice
};

}  // namespace yosmera
