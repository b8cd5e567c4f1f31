// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowPlaces.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "common/StoredNames.h"

namespace yosmera {
namespace {

// The part of a window's title bar that must lie on a screen for the user to reach it.
constexpr int kReachableWidth = 40;
// Keeps, for each window, its place as "x,y,width,height" text in the settings store under the key
// it was kept with. Keep registers the window once, watches it for Hide events and forgets it when
// it is destroyed; it then restores a stored place only if the place parses and its top-left
// corner lies on a screen. A hide that is not a minimize stores the place, and StoreShown stores
// the place of every visible kept window.
constexpr int kReachableHeight = 20;

// Example: " 10, 20,640,480" gives QRect(10, 20, 640, 480); "10,20,0,480" or any part that is not
// an integer gives no place.
std::optional<QRect> ParsePlace(const std::string& text) {
  const QStringList parts = QString::fromStdString(text).split(QLatin1Char(','));
  if (parts.size() != 4) return std::nullopt;
  int numbers[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    numbers[i] = parts[i].trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
  }
  if (numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
  return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

bool OnAScreen(const QRect& place) {
  // The 40 by 20 area at the top-left corner must lie wholly inside one screen's available area; a
  // window at x = -30 fails on a screen that starts at x = 0.
  const QRect titleBar(place.topLeft(), QSize(kReachableWidth, kReachableHeight));
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().contains(titleBar)) return true;
  }
  return false;
}

}  // namespace

bool WindowPlaces::Keep(QWidget& window, const char* key) {
  // emplace inserts only on the first Keep for a window, so the filter and the destroyed hook are
  // installed once and the first key stays.
  if (kept_.emplace(&window, key).second) {
    window.installEventFilter(this);
    // Erasing on destruction keeps StoreShown and the filter from reaching a deleted widget.
    connect(&window, &QObject::destroyed, this, [this, &window] { kept_.erase(&window); });
  }
  const std::optional<QRect> place = ParsePlace(store_.ReadText(kWindowPlacesSection, key, ""));
  if (!place || !OnAScreen(*place)) return false;
  window.move(place->topLeft());
  window.resize(place->size());
  return true;
}

void WindowPlaces::StoreShown() {
  for (const auto& [window, key] : kept_) {
    if (window->isVisible()) Store(*window, key);
  }
}

bool WindowPlaces::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide) {
    const auto found = kept_.find(static_cast<QWidget*>(watched));
    // A hide caused by minimizing stores nothing, so the last normal place is kept.
    if (found != kept_.end() && !found->first->isMinimized()) Store(*found->first, found->second);
  }
  // Returning false lets the Hide event go on to the window.
  return false;
}

void WindowPlaces::Store(const QWidget& window, const char* key) {
  // The frame's corner and the inside's size: what move() and resize() take back.
  const QString text =
      QStringLiteral("%1,%2,%3,%4").arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height());
  store_.WriteText(kWindowPlacesSection, key, text.toStdString());
}

}  // namespace yosmera
