// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The external update message over a per-user local socket: one connection carries exactly four
// bytes, the 32-bit value in network byte order, and is then closed by the sender. A connection
// that carries exactly the eight bytes of kShowRequest asks for the main window instead.
#include <QLocalServer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/UpdateListener.h"

namespace yosmera {

// Refused connections as the log should hear of them: the first at once, and from then on at most
// one report a minute, standing for every refusal since the one before ("<reason>など <n> 件"), so
// that a flood of connections cannot push everything else out of the log. The minute is the
// clock's.
class RejectionTally {
 public:
  RejectionTally(const Clock& clock, UpdateListener::RejectHandler report);

  void Add(const std::string& reason);
  // Reports the refusals held back once a minute has passed since the last report.
  void ReportHeldBackWhenDue();
  bool HoldsBack() const { return heldBack_ > 0; }

 private:
  const Clock& clock_;
  UpdateListener::RejectHandler report_;
  std::optional<long long> lastReport_;  // seconds on the clock's calendar
  int heldBack_ = 0;
  std::string lastReason_;
};

class LocalSocketUpdateListener final : public UpdateListener {
 public:
  LocalSocketUpdateListener(QString socketPath, const Clock& clock);
  ~LocalSocketUpdateListener() override;

  // The socket is owner-only, and a peer of another user is refused even so. Only the copy that
  // holds the single-instance lock listens, so a socket file left by a crashed copy is removed.
  bool Listen(MessageHandler onMessage, RejectHandler onReject, ShowHandler onShow = {}) override;

 private:
  void Accept();
  void Reject(const std::string& reason);

  QString socketPath_;
  const Clock& clock_;
  std::unique_ptr<QLocalServer> server_;
  std::unique_ptr<RejectionTally> rejections_;
  QTimer heldBackTimer_;
  MessageHandler onMessage_;
  ShowHandler onShow_;
};

inline constexpr char kShowRequest[] = "YOSMSHOW";  // sent without its terminator

// What became of a message sent to the running copy.
enum class Delivery {
  Delivered,
  NothingListens,  // no socket, or one that no copy listens on
  NoAnswer,        // a copy listens but took no connection in time
  SocketUnusable,  // the socket cannot be reached: path, access, resources
};

// Sends one update message. A copy that is busy leaves connections waiting in its queue; the sender
// waits a few seconds for room there before it gives up.
Delivery SendUpdateMessage(const std::string& socketPath, std::uint32_t value);
// Asks the running copy to show its main window, in the same way.
Delivery SendShowRequest(const std::string& socketPath);

}  // namespace yosmera
