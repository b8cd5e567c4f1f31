// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows come back where the user left them: each kept window's place and size go into the
// settings file when it is hidden (and at the end of the program), and are taken again when it is
// kept next time, but only onto a screen that still exists.
#include <QObject>
#include <map>

#include "platform/SettingsStore.h"

class QWidget;

namespace yosmera {

class WindowPlaces final : public QObject {
 public:
  explicit WindowPlaces(SettingsStore& store) : store_(store) {}

  // Puts `window` at its stored place and keeps its place under `key` from now on; false when no
  // usable place was stored, so the window keeps the place it has.
  bool Keep(QWidget& window, const char* key);
  // Stores the places of the kept windows that are showing.
  void StoreShown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Store(const QWidget& window, const char* key);

  SettingsStore& store_;
  std::map<QWidget*, const char*> kept_;
};

}  // namespace yosmera
