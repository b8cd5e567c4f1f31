#pragma once
// The external update message over a per-user local socket: one connection carries exactly four
// bytes, the 32-bit value in network byte order, and is then closed by the sender. A connection
// that carries exactly the eight bytes of kShowRequest asks for the main window instead.
#include <QLocalServer>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/UpdateListener.h"

namespace yosmera {

class LocalSocketUpdateListener final : public UpdateListener {
 public:
  explicit LocalSocketUpdateListener(QString socketPath);
  ~LocalSocketUpdateListener() override;

  // The socket is owner-only, and a peer of another user is refused even so. Only the copy that
  // holds the single-instance lock listens, so a socket file left by a crashed copy is removed.
  bool Listen(MessageHandler onMessage, RejectHandler onReject, ShowHandler onShow = {}) override;

 private:
  void Accept();

  QString socketPath_;
  std::unique_ptr<QLocalServer> server_;
  MessageHandler onMessage_;
  RejectHandler onReject_;
  ShowHandler onShow_;
};

inline constexpr char kShowRequest[] = "YOSMSHOW";  // sent without its terminator

// Sends one update message; false with `error` set when no copy is listening.
bool SendUpdateMessage(const QString& socketPath, std::uint32_t value, QString& error);
// Asks the running copy to show its main window; false with `error` set when no copy is listening.
bool SendShowRequest(const QString& socketPath, QString& error);

}  // namespace yosmera
