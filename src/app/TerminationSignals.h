// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGTERM and SIGINT end the event loop, so a program stopped by its session, its user unit or
// Ctrl+C runs its shutdown (the send state is saved) instead of dying where it stands.
#include <QObject>

namespace yosmera {

// Call once, after the application object exists. False when the signals cannot be watched.
bool ExitEventLoopOnTerminationSignals(QObject* owner);

}  // namespace yosmera
