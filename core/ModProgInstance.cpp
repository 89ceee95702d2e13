#include "ModProgInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

#include "PeerUser.h"
#include "UserInfo.h"

namespace {
constexpr int conConnectWaitMs = 1000;
const QByteArray conActivate = QByteArrayLiteral("ACTIVATE\n");
}  // namespace

TInstanceChannel::TInstanceChannel(const QString& name) : m_name(name) {
  {
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(conConnectWaitMs)) {
      // A copy of this user answers; a listener of another user at this
      // name is no copy of ours and is left alone: this copy runs as the
      // only one, without a channel.
      m_another = PeerUser::IsSameUser(probe.socketDescriptor());
      probe.disconnectFromServer();
      return;
    }
  }
  // Nobody answers: whatever lies at the name was left by a copy that ended.
  QLocalServer::removeServer(m_name);
  m_server = std::make_unique<QLocalServer>();
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(m_name)) {
    // Without the channel this copy behaves as the only one.
    m_server.reset();
    return;
  }
  QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] { Accept(); });
}

TInstanceChannel::~TInstanceChannel() {
  if (m_server) m_server->close();
}

QString TInstanceChannel::DefaultName() {
#ifdef Q_OS_WIN
  return QStringLiteral("Corvalen 4 Instance Mutex ") + UserInfo::LoginName();
#else
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return folder + QStringLiteral("/corvalen4-instance");
#endif
}

bool TInstanceChannel::AskToComeForward() {
  QLocalSocket socket;
  socket.connectToServer(m_name);
  if (!socket.waitForConnected(conConnectWaitMs)) return false;
  if (!PeerUser::IsSameUser(socket.socketDescriptor())) return false;
  socket.write(conActivate);
  const bool sent = socket.waitForBytesWritten(conConnectWaitMs);
  socket.disconnectFromServer();
  return sent;
}

void TInstanceChannel::Accept() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Only copies of the same user are heard.
    if (!PeerUser::IsSameUser(socket->socketDescriptor())) {
      socket->abort();
      continue;
    }
    const auto read = [this, socket] {
      while (socket->canReadLine()) {
        if (socket->readLine() == conActivate && OnActivate) OnActivate();
      }
      // A request is one short line; anything longer is not ours.
      if (socket->bytesAvailable() > conActivate.size()) socket->abort();
    };
    QObject::connect(socket, &QLocalSocket::readyRead, socket, read);
    read();
  }
}
