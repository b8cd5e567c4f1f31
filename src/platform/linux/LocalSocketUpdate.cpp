// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LocalSocketUpdate.h"

#include <QLocalSocket>
#include <QVariant>
#include <QtEndian>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string_view>

namespace yosmera {
namespace {

constexpr int kMessageSize = 4;
constexpr int kShowRequestSize = sizeof kShowRequest - 1;
constexpr int kReceiveTimeoutMs = 3000;
constexpr int kReportIntervalSeconds = 60;
constexpr int kHeldBackCheckMs = 1000;
constexpr int kListenBacklog = 256;
constexpr int kBusyWaitSeconds = 5;

bool PeerIsThisUser(const QLocalSocket& socket) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  const int fd = static_cast<int>(socket.socketDescriptor());
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == ::getuid();
}

long long SecondsOf(const LocalTime& time) {
  using namespace std::chrono;
  const sys_days day{year{time.year + 1900} / month(time.month + 1) / time.monthDay};
  return day.time_since_epoch().count() * 86400LL + time.hour * 3600 + time.minute * 60 + time.second;
}

}  // namespace

RejectionTally::RejectionTally(const Clock& clock, UpdateListener::RejectHandler report)
    : clock_(clock), report_(std::move(report)) {}

void RejectionTally::Add(const std::string& reason) {
  lastReason_ = reason;
  ++heldBack_;
  ReportHeldBackWhenDue();
}

void RejectionTally::ReportHeldBackWhenDue() {
  if (heldBack_ == 0) return;
  const long long now = SecondsOf(clock_.Now());
  // A clock set back counts as a minute passed, so that the reports do not stop for as long.
  if (lastReport_ && now >= *lastReport_ && now - *lastReport_ < kReportIntervalSeconds) return;
  report_(heldBack_ == 1 ? lastReason_ : lastReason_ + "など " + std::to_string(heldBack_) + " 件");
  lastReport_ = now;
  heldBack_ = 0;
}

LocalSocketUpdateListener::LocalSocketUpdateListener(QString socketPath, const Clock& clock)
    : socketPath_(std::move(socketPath)), clock_(clock) {
  // The clock says when a minute has passed; the timer only looks once a second while refusals
  // are held back, so that the last of a burst are reported without waiting for another one.
  heldBackTimer_.setInterval(kHeldBackCheckMs);
  QObject::connect(&heldBackTimer_, &QTimer::timeout, &heldBackTimer_, [this] {
    rejections_->ReportHeldBackWhenDue();
    if (!rejections_->HoldsBack()) heldBackTimer_.stop();
  });
}

LocalSocketUpdateListener::~LocalSocketUpdateListener() = default;

bool LocalSocketUpdateListener::Listen(MessageHandler onMessage, RejectHandler onReject, ShowHandler onShow) {
  onMessage_ = std::move(onMessage);
  rejections_ = std::make_unique<RejectionTally>(clock_, std::move(onReject));
  onShow_ = std::move(onShow);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // Senders wait while the queue of new connections is full; a deep queue takes a burst of them at
  // once, even while the program is busy with something else.
  server_->setListenBacklogSize(kListenBacklog);
  QLocalServer::removeServer(socketPath_);
  if (!server_->listen(socketPath_)) return false;
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] { Accept(); });
  return true;
}

void LocalSocketUpdateListener::Reject(const std::string& reason) {
  rejections_->Add(reason);
  if (rejections_->HoldsBack() && !heldBackTimer_.isActive()) heldBackTimer_.start();
}

void LocalSocketUpdateListener::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(*socket)) {
      Reject("他のユーザーからの接続");
      socket->abort();
      continue;
    }
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
      if (socket->bytesAvailable() > kShowRequestSize) {
        socket->setProperty("oversized", true);
        socket->abort();
      }
    });
    // The message is judged once the sender has closed the connection, or at the time-out, so a
    // sender that stays silent cannot keep a connection open for ever.
    QTimer::singleShot(kReceiveTimeoutMs, socket, [socket] { socket->abort(); });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
      if (socket->property("oversized").toBool()) {
        Reject("8 バイトを超える長さ");
        return;
      }
      const QByteArray received = socket->readAll();
      if (received.size() == kMessageSize) {
        onMessage_(qFromBigEndian<quint32>(received.constData()));
      } else if (received == QByteArray(kShowRequest, kShowRequestSize)) {
        if (onShow_) onShow_();
      } else {
        Reject(std::to_string(received.size()) + " バイト");
      }
    });
  }
}

namespace {

Delivery ConnectFailure(int error) {
  switch (error) {
    case ENOENT:
    case ECONNREFUSED:  // a socket file left by a copy that ended, or no socket at all
      return Delivery::NothingListens;
    case EAGAIN:  // the queue stayed full for the whole wait
    case ETIMEDOUT: return Delivery::NoAnswer;
    default: return Delivery::SocketUnusable;
  }
}

bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// One connection that writes `bytes` and closes. Plain POSIX: a full queue then makes connect()
// wait for room, up to the send time-out, where the toolkit's socket gives up at once.
Delivery SendBytes(const std::string& socketPath, std::string_view bytes) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) return Delivery::SocketUnusable;
  socketPath.copy(address.sun_path, socketPath.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return Delivery::SocketUnusable;
  const timeval wait{kBusyWaitSeconds, 0};
  Delivery result = Delivery::Delivered;
  if (::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) != 0) {
    result = Delivery::SocketUnusable;
  } else if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    result = ConnectFailure(errno);
  } else if (!SendAll(fd, bytes)) {
    result = Delivery::NoAnswer;  // the copy closed the connection before it took the message
  }
  ::close(fd);
  return result;
}

}  // namespace

Delivery SendUpdateMessage(const std::string& socketPath, std::uint32_t value) {
  char bytes[kMessageSize];
  qToBigEndian<quint32>(value, bytes);
  return SendBytes(socketPath, std::string_view(bytes, kMessageSize));
}

Delivery SendShowRequest(const std::string& socketPath) {
  return SendBytes(socketPath, std::string_view(kShowRequest, kShowRequestSize));
}

}  // namespace yosmera
