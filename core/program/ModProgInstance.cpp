#include "ModProgInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

#include "PeerUser.h"
#include "UserInfo.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
constexpr int conConnectWaitMs = 1000;
const QByteArray conActivate = QByteArrayLiteral("ACTIVATE\n");

// Whether the socket at this path lies in a folder that only this process's
// user can enter: a real folder (not a link to one), theirs, and closed to
// everyone else, as the user's runtime folder is. Nobody else can then reach
// the socket, whatever its own permissions.
bool InPrivateFolder(const QString& path) {
#ifdef Q_OS_UNIX
  if (!QDir::isAbsolutePath(path)) return false;
  const QFileInfo folder(QFileInfo(path).absolutePath());
  constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::WriteOther | QFile::ExeOther;
  return folder.isDir() && !folder.isSymLink() && folder.ownerId() == ::geteuid() &&
         (folder.permissions() & others) == 0;
#else
  Q_UNUSED(path);
  return false;
#endif
}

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
  // Elsewhere the socket itself is made open to its owner only. Qt does
  // that by making the socket in a folder of its own and moving it into
  // place, which took longer than the rest of the channel's set-up together.
  if (!InPrivateFolder(m_name)) m_server->setSocketOptions(QLocalServer::UserAccessOption);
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
