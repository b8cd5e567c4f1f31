// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/FreedesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

namespace yosmera {
namespace {

// A service that does not answer in this time is taken as absent: the notice goes elsewhere.
constexpr int kAnswerTimeoutMs = 3000;
// Urgency hint values, sent as a byte, the type the hint takes.
constexpr uchar kUrgencyNormal = 1;
constexpr uchar kUrgencyCritical = 2;
constexpr int kServerDefaultExpiry = -1;

}  // namespace

bool FreedesktopNotifier::Notify(const DesktopNotice& notice) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  const QString key = QString::fromStdString(notice.key);
  QDBusMessage call =
      QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                     QStringLiteral("/org/freedesktop/Notifications"),
                                     QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  const QVariantMap hints{
      {QStringLiteral("urgency"), QVariant::fromValue(notice.critical ? kUrgencyCritical : kUrgencyNormal)},
      {QStringLiteral("desktop-entry"), desktopEntry_},
  };
  // Arguments in Notify's order: application name, id to replace (the id returned earlier for this
  // key, or 0 for a new notice), icon, summary, body, no actions, hints, expiry.
  call << QStringLiteral("Yosmera") << shown_.value(key, 0) << desktopEntry_ << QString::fromStdString(notice.title)
       << QString::fromStdString(notice.body) << QStringList() << hints << kServerDefaultExpiry;
  // Blocks for up to kAnswerTimeoutMs; an error reply or no reply counts as no service.
  const QDBusReply<quint32> reply = bus.call(call, QDBus::Block, kAnswerTimeoutMs);
  if (!reply.isValid()) return false;
  // Keeps the new id so the next notice with this key replaces this one; an empty key is tracked
  // like any other.
  shown_.insert(key, reply.value());
  return true;
}

}  // namespace yosmera
