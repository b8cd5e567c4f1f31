#include "platform/linux/LocalSocketUpdate.h"

#include <QLocalSocket>
#include <QTimer>
#include <QVariant>
#include <QtEndian>
#include <sys/socket.h>
#include <unistd.h>

namespace yosmera {
namespace {

constexpr int kMessageSize = 4;
constexpr int kShowRequestSize = sizeof kShowRequest - 1;
constexpr int kReceiveTimeoutMs = 3000;
constexpr int kSendTimeoutMs = 3000;

bool PeerIsThisUser(const QLocalSocket& socket) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  const int fd = static_cast<int>(socket.socketDescriptor());
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
         credentials.uid == ::getuid();
}

}  // namespace

LocalSocketUpdateListener::LocalSocketUpdateListener(QString socketPath)
    : socketPath_(std::move(socketPath)) {}

LocalSocketUpdateListener::~LocalSocketUpdateListener() = default;

bool LocalSocketUpdateListener::Listen(MessageHandler onMessage, RejectHandler onReject, ShowHandler onShow) {
  onMessage_ = std::move(onMessage);
  onReject_ = std::move(onReject);
  onShow_ = std::move(onShow);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(socketPath_);
  if (!server_->listen(socketPath_)) return false;
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] { Accept(); });
  return true;
}

void LocalSocketUpdateListener::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(*socket)) {
      onReject_("他のユーザーからの接続");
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
        onReject_("4 バイトを超える長さ");
        return;
      }
      const QByteArray received = socket->readAll();
      if (received.size() == kMessageSize) {
        onMessage_(qFromBigEndian<quint32>(received.constData()));
      } else if (received == QByteArray(kShowRequest, kShowRequestSize)) {
        if (onShow_) onShow_();
      } else {
        onReject_(std::to_string(received.size()) + " バイト");
      }
    });
  }
}

namespace {

// One connection that writes `bytes` and closes.
bool SendBytes(const QString& socketPath, const QByteArray& bytes, QString& error) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(kSendTimeoutMs)) {
    error = socket.errorString();
    return false;
  }
  socket.write(bytes);
  if (!socket.waitForBytesWritten(kSendTimeoutMs)) {
    error = socket.errorString();
    return false;
  }
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kSendTimeoutMs);
  return true;
}

}  // namespace

bool SendUpdateMessage(const QString& socketPath, std::uint32_t value, QString& error) {
  char bytes[kMessageSize];
  qToBigEndian<quint32>(value, bytes);
  return SendBytes(socketPath, QByteArray(bytes, kMessageSize), error);
}

bool SendShowRequest(const QString& socketPath, QString& error) {
  return SendBytes(socketPath, QByteArray(kShowRequest, kShowRequestSize), error);
}

}  // namespace yosmera
